// The batters of an innings the export never names as striker. It gives a
// batting position only to the striker, so a batter who never faced a ball
// (run out at the non-striker's end before he faced, or not out at the end
// without facing) appears only as NonStriker, or as DismissBat of his
// wicket. He batted all the same: the import gives him a row.
//
// Pure: the names of the innings' deliveries in, the names out; the import
// and the fuzz target share it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tlr::csvimport {

// What one delivery names, each text trimmed.
struct DeliveryNames {
  std::string_view batter;
  std::string_view nonStriker;
  std::string_view wicket;
  std::string_view dismissBat;
};

struct UnfacedBatters {
  // Each once, in order of first appearance: the non-strikers who are
  // never the striker, and the batters dismissed alone on a delivery who
  // are neither its striker nor anyone's non-striker.
  std::vector<std::string> names;
  // Of those, the dismissed batters the innings names nowhere else: the
  // export's name for a batter who is not on the card. Each name once, with
  // the place (in the innings' deliveries) of its first wicket.
  struct Stranger {
    std::size_t delivery = 0;
    std::string name;
  };
  std::vector<Stranger> strangers;
};

// The deliveries of one innings in file order. A DismissBat holding a comma
// names several batters on one ball and is left to the multi-wicket rules;
// one that begins the delivery's striker's name is the striker.
UnfacedBatters unfacedBatters(const std::vector<DeliveryNames>& innings);

}  // namespace tlr::csvimport

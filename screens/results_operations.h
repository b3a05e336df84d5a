// The screens of the analysed matches, the records and partnerships and
// the player's seasons, registered by name over their stand-ins: the
// statistics menu, the card view and the seasonal player list call them.
#pragma once

namespace tlr::screens {

// RESULTSBROWSE( criteria ), RUNRANGEBROWSE( criteria ), SHOWDOBMISSING(),
// SHOWRECORDS( criteria ), SHOWPARTNERSHIPS( criteria ),
// SHOWGRAPHICPARTNER( mode, rows ), FINDPARTSHIPNAME( partner ) and
// SEASONALBROWSE( criteria screen, criteria). The criteria are the
// request's array (requestParams()); a call without a request gets an
// empty one.
void registerResultScreens();

}  // namespace tlr::screens

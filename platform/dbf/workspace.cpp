// The set of open work areas, by alias, and the selected one.
#include <algorithm>
#include <cassert>
#include <optional>

#include "platform/dbf/folded_name.h"
#include "platform/dbf/workarea.h"
#include "platform/dbf/workarea_impl.h"
#include "platform/os/name_case.h"

namespace tlr::dbf {

struct Workspace::Impl {
  // Each alias folded (FoldedName): a longer alias has none.

  std::vector<std::unique_ptr<WorkArea>> areas;
  std::vector<std::optional<FoldedName>> folded;  // of each area's alias, in step with areas
  WorkArea* selected = nullptr;

  void add(std::unique_ptr<WorkArea> area) {
    folded.push_back(FoldedName::of(area->alias()));
    areas.push_back(std::move(area));
  }
  // The area closes once it is out of both lists.
  void erase(std::vector<std::unique_ptr<WorkArea>>::iterator it) {
    const std::unique_ptr<WorkArea> gone = std::move(*it);
    folded.erase(folded.begin() + (it - areas.begin()));
    areas.erase(it);
  }

  // Operations find their tables by alias on every row they touch, so the
  // lookup makes no copies and reads no area: an alias is compared as its
  // two folded words.
  std::vector<std::unique_ptr<WorkArea>>::iterator findIt(std::string_view alias) {
    assert(folded.size() == areas.size());
    if (const std::optional<FoldedName> wanted = FoldedName::of(alias)) {
      for (std::size_t i = 0; i < folded.size(); ++i) {
        if (folded[i] == wanted) return areas.begin() + static_cast<std::ptrdiff_t>(i);
      }
      return areas.end();
    }
    return std::find_if(areas.begin(), areas.end(), [&](const auto& a) {
      const std::string& name = a->alias();
      return name.size() == alias.size() &&
             std::equal(name.begin(), name.end(), alias.begin(), os::sameLetterIgnoringCase);
    });
  }
};

Workspace::Workspace() : impl_(std::make_unique<Impl>()) {}

Workspace::~Workspace() {
  closeAll();
}

Workspace::UseOutcome Workspace::use(const std::filesystem::path& table, std::string_view alias,
                                     Sharing sharing, Access access) {
  UseOutcome outcome;
  std::string name = alias.empty() ? upper(table.stem().string()) : upper(alias);
  if (find(name)) {
    outcome.status = OpenStatus::OsError;
    outcome.message = "The alias " + name + " is already in use";
    return outcome;
  }
  OpenOutcome opened = Table::open(table, sharing, access);
  outcome.status = opened.status;
  outcome.message = opened.message;
  if (opened.status != OpenStatus::Opened) return outcome;
  auto impl = std::make_unique<WorkArea::Impl>();
  impl->workspace = this;
  impl->alias = name;
  impl->table = std::move(opened.table);
  std::unique_ptr<WorkArea> area(new WorkArea(std::move(impl)));
  area->goTop();
  outcome.area = area.get();
  impl_->add(std::move(area));
  impl_->selected = outcome.area;
  return outcome;
}

WorkArea* Workspace::find(std::string_view alias) {
  auto it = impl_->findIt(alias);
  return it == impl_->areas.end() ? nullptr : it->get();
}

WorkArea* Workspace::selected() {
  return impl_->selected;
}

void Workspace::select(std::string_view alias) {
  impl_->selected = find(alias);
}
void Workspace::select(WorkArea* area) {
  impl_->selected = area;
}

std::vector<WorkArea*> Workspace::areas() {
  std::vector<WorkArea*> out;
  for (auto& a : impl_->areas) out.push_back(a.get());
  return out;
}

void Workspace::close(std::string_view alias) {
  auto it = impl_->findIt(alias);
  if (it == impl_->areas.end()) return;
  WorkArea* gone = it->get();
  for (auto& a : impl_->areas) a->forgetRelationsTo(*gone);
  if (impl_->selected == gone) impl_->selected = nullptr;
  impl_->erase(it);
}

void Workspace::closeAll() {
  for (auto& a : impl_->areas) a->clearRelations();
  impl_->selected = nullptr;
  // Closed in reverse opening order; each area writes its pending record.
  while (!impl_->areas.empty()) impl_->erase(impl_->areas.end() - 1);
}

void Workspace::commitAll() {
  for (auto& a : impl_->areas) a->commit();
}

xbase::FieldSource* Workspace::currentArea() {
  return impl_->selected;
}
xbase::FieldSource* Workspace::areaByAlias(std::string_view alias) {
  return find(alias);
}

}  // namespace tlr::dbf

/*
 * Keeps a vector of lines and one selected index, which is either kNone or a valid position in the
 * vector. Load, Select and DeleteSelected restore that rule whenever the lines are replaced,
 * picked or shortened, so ReplaceSelected and DeleteSelected can index after testing for kNone
 * alone.
 */
#include "core/history/FavoritesEditorList.h"

#include <algorithm>

namespace bq {

void FavoritesEditorList::Load(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    selected_ = kNone;
}

void FavoritesEditorList::Select(int index) {
    selected_ = index >= 0 && static_cast<size_t>(index) < lines_.size() ? index : kNone;
}

bool FavoritesEditorList::Contains(const std::string& path) const {
    return std::find(lines_.begin(), lines_.end(), path) != lines_.end();
}

FavoritesEditorList::Outcome FavoritesEditorList::Add(const std::string& path) {
    if (Contains(path)) return Outcome::AlreadyListed;
    lines_.push_back(path);
    return Outcome::Done;
}

FavoritesEditorList::Outcome FavoritesEditorList::ReplaceSelected(const std::string& path) {
    if (selected_ == kNone) return Outcome::NoSelection;
    if (Contains(path)) return Outcome::AlreadyListed;
    lines_[static_cast<size_t>(selected_)] = path;
    return Outcome::Done;
}

bool FavoritesEditorList::DeleteSelected() {
    if (selected_ == kNone) return false;
    lines_.erase(lines_.begin() + selected_);
    selected_ = kNone;
    return true;
}

void FavoritesEditorList::SelectionUp() {
    if (selected_ != kNone) --selected_; // from 0 this is kNone
}

void FavoritesEditorList::SelectionDown() {
    // With nothing selected the sum is 0, so an empty list fails the test and the selection stays
    // kNone.
    if (selected_ + 1 < static_cast<int>(lines_.size())) ++selected_;
}

} // namespace bq

#pragma once
// The favorites editor's list box: its lines and its selection, with the operations of
// the editor's buttons. The lines are compared exactly, byte for byte.
#include <string>
#include <vector>

namespace bq {

class FavoritesEditorList {
public:
    static constexpr int kNone = -1;

    // New lines (as read when the window is shown); nothing selected.
    void Load(std::vector<std::string> lines);
    const std::vector<std::string>& Lines() const { return lines_; }

    int Selected() const { return selected_; }
    // An index outside the lines selects nothing.
    void Select(int index);
    bool Contains(const std::string& path) const;

    enum class Outcome {
        Done,
        AlreadyListed, // "Этот файл уже занесен в избранное!"
        NoSelection,   // "Вы не выбрали файл для редактирования!"
    };
    // "Добавить": appends the path unless an equal line exists. The new line is not selected.
    Outcome Add(const std::string& path);
    // "Изменить": replaces the selected line, unless an equal line exists anywhere in
    // the list (the selected one included). The GUI asks for the file only after
    // checking Selected() != kNone, so NoSelection comes first.
    Outcome ReplaceSelected(const std::string& path);
    // "Удалить": removes the selected line; nothing is selected afterwards. False when
    // nothing was selected.
    bool DeleteSelected();
    // The arrow buttons move the selection, not the lines. Up from the first line
    // leaves nothing selected (and up from nothing stays there); down from nothing
    // selects the first line; down from the last line stays on it.
    void SelectionUp();
    void SelectionDown();

private:
    std::vector<std::string> lines_;
    int selected_ = kNone;
};

} // namespace bq

// The main menu, toolbar and context menus of the main window.
#include "app/Highlighters.h"
#include "app/MainForm.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace bq {

// Builds menus in menu order. A shortcut goes to the first item that holds it;
// later holders only show it, as two owners of one key would leave Qt firing neither.
class MenuBuilder {
public:
    // The builder keeps a plain pointer and owns nothing. Menus belong to the parent passed to Sub
    // and actions to the form, so all of them outlive this short-lived helper.
    explicit MenuBuilder(TMainForm* f) : form(f) {}

    // Makes a submenu and hangs it under a menu bar or another menu. The caption is UTF-8 and may
    // carry an & mnemonic; the name is Latin-1 and serves as the lookup key.
    QMenu* Sub(QWidget* parent, const char* caption, const char* name) {
        auto* m = new QMenu(QString::fromUtf8(caption), parent);
        // One name goes both to the menu and to the action that stands for it in its parent, so a
        // search by object name can find either. With a null name the menu is shown but not
        // registered in menus_.
        if (name) {
            m->setObjectName(QString::fromLatin1(name));
            m->menuAction()->setObjectName(QString::fromLatin1(name));
            form->menus_.insert(m->objectName(), m);
        }
        // The constructor's parent argument settles ownership but does not show the menu anywhere;
        // addMenu does that. The casts pick the right overload, and a parent of another type would
        // leave the menu owned but unreachable.
        if (auto* bar = qobject_cast<QMenuBar*>(parent)) bar->addMenu(m);
        else if (auto* menu = qobject_cast<QMenu*>(parent)) menu->addMenu(m);
        return m;
    }

    // Makes one command: an action named for lookup, with an optional key, theme icon and slot. A
    // null slot leaves the action without a connection here, though it is still registered, so
    // other code can find it by name and connect to it.
    QAction* Item(QMenu* menu, const char* caption, const char* name, const char* shortcut = nullptr,
                  void (TMainForm::*slot)() = nullptr, const char* icon = nullptr) {
        // The form is the parent, not the menu, because the same action also serves the window
        // itself and is found through items_.
        auto* a = new QAction(QString::fromUtf8(caption), form);
        a->setObjectName(QString::fromLatin1(name));
        if (shortcut) {
            QKeySequence key(QString::fromLatin1(shortcut));
            // Keys are compared as parsed sequences, not as the strings passed in, so two
            // spellings of the same key count as one. The outcome depends on build order: moving
            // an item to an earlier menu can move a key to it.
            if (!used.contains(key)) {
                used.insert(key);
                a->setShortcut(key);
                a->setShortcutContext(Qt::WindowShortcut);
            } else {
                // Qt draws the text after a tab in the shortcut column. For example, PrevBtn in
                // the File menu takes Ctrl+Alt+Z first; when EditRedoBtn asks for it in the Edit
                // menu, the key is already in the set, so its caption gains a tab and the key text
                // while the key itself stays with PrevBtn.
                a->setText(a->text() + '\t' + key.toString(QKeySequence::NativeText));
            }
        }
        if (icon) a->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
        // The lambda copies the form pointer and the slot because it runs long after the builder,
        // a local of BuildMenus, is gone; capturing this would dangle. Naming the form as context
        // ends the connection when the form is destroyed.
        if (slot) QObject::connect(a, &QAction::triggered, form, [f = form, slot] { Guard([&] { (f->*slot)(); }); });
        menu->addAction(a);
        form->addAction(a); // shortcuts work while the menu bar is hidden too
        // This registration is what lets the toolbar and the context menus reach a command by its
        // name, so names must be unique across every menu. A rename has to be carried into the
        // tables of BuildToolBar and BuildPopupMenus.
        form->items_.insert(a->objectName(), a);
        return a;
    }

    // Makes an item with a check mark. On a click Qt flips the mark before it emits triggered, so
    // a slot such as PanelsClick reads the new state from isChecked.
    QAction* Check(QMenu* menu, const char* caption, const char* name, bool checked,
                   void (TMainForm::*slot)() = nullptr) {
        QAction* a = Item(menu, caption, name, nullptr, slot);
        a->setCheckable(true);
        // Setting the mark from code emits toggled but not triggered, so the slot does not run for
        // the starting state. Whatever the item controls has to match the value passed here from
        // the beginning.
        a->setChecked(checked);
        return a;
    }

    // The default action is a visual cue, usually bold text; it changes neither what a click does
    // nor which keys fire.
    void Default(QMenu* menu, QAction* a) { menu->setDefaultAction(a); }

    TMainForm* form;
    // Keys already given out. The set lives as long as one builder, so duplicates are noticed only
    // among items built through the same one.
    QSet<QKeySequence> used;
};

// Builds the whole menu bar through one builder, so that the shortcut rule spans all menus. Call
// it before BuildToolBar and before any popup item is used, as both refer to these items by name.
void TMainForm::BuildMenus() {
    MenuBuilder b(this);
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    using F = TMainForm;

    QMenu* file = b.Sub(bar, "&Файл", "File1");
    b.Item(file, "&Создать", "NewBtn", "Ctrl+N", nullptr, "document-new");
    b.Item(file, "Создать &HTML", "HTML1", "Ctrl+H");
    b.Item(file, "Создать по &шаблону", "Template1", "Ctrl+T");
    file->addSeparator();
    b.Item(file, "&Открыть...", "Open", "Ctrl+O", nullptr, "document-open");
    b.Item(file, "Открыть &заново", "ReopenBtn", "Ctrl+Alt+O", nullptr, "view-refresh");
    b.Item(file, "Открыть сжатый файл", "N97");
    QMenu* last = b.Sub(file, "Открыть &недавние", "LastMnu");
    b.Default(last, b.Item(last, "Очистить", "ClearMnu"));
    // Qt hides a separator at the end of a menu, so this one appears only once entries are added
    // below it. The FavoriteMnu, ProgsMnu and PluginsMnu submenus end the same way.
    last->addSeparator();
    file->addSeparator();
    b.Item(file, "С&охранить", "Save", "Ctrl+S", nullptr, "document-save");
    b.Item(file, "Сохранить &как...", "SaveAs", nullptr, nullptr, "document-save-as");
    b.Item(file, "Сохранить &блок как...", "SavSelAs", nullptr, nullptr);
    b.Item(file, "Сохранить в сжатый формат", "zup1");
    file->addSeparator();
    b.Item(file, "Экспорт в HTML", "HTML3");
    b.Item(file, "Экспорт в RTF", "RTF1");
    b.Item(file, "&Экспорт в другие файлы", "ExportBtn", "Ctrl+E", nullptr, "x-office-document");
    file->addSeparator();
    QMenu* fav = b.Sub(file, "&Избранное", "FavoriteMnu");
    b.Default(fav, b.Item(fav, "Добавить файл", "N92"));
    b.Item(fav, "Редактировать избранное", "N93");
    fav->addSeparator();
    file->addSeparator();
    b.Item(file, "&Печать", "Print", "Ctrl+P", nullptr, "document-print");
    b.Item(file, "Н&астройка печати...", "PrintSetup");
    b.Item(file, "Предварительный просмотр", "PrevBtn", "Ctrl+Alt+Z", nullptr, "document-print-preview");
    file->addSeparator();
    b.Item(file, "Отправить по &E-mail", "Email1", "F8", nullptr, "mail-message-new");
    file->addSeparator();
    b.Item(file, "&Выход", "Exit1", "F12", &F::Exit1Click, "application-exit");

    QMenu* edit = b.Sub(bar, "&Правка", "Edit1");
    b.Item(edit, "&Отменить", "EditUndoItem", "Ctrl+Z", &F::EditUndoItemClick, "edit-undo");
    b.Item(edit, "В&ернуть", "EditRedoBtn", "Ctrl+Alt+Z", &F::EditRedoBtnClick, "edit-redo");
    edit->addSeparator();
    b.Item(edit, "&Вырезать", "Cut", "Ctrl+X", &F::CutClick, "edit-cut");
    b.Item(edit, "&Копировать", "CopyBtn", "Ctrl+C", &F::CopyBtnClick, "edit-copy");
    b.Item(edit, "В&ставить", "Past", "Ctrl+V", &F::PastClick, "edit-paste");
    b.Item(edit, "&Удалить", "DeleteMnu", nullptr, &F::DeleteMnuClick, "edit-delete");
    edit->addSeparator();
    b.Item(edit, "Вы&делить все...", "SelectAll", "Ctrl+A", &F::SelectAllClick, "edit-select-all");
    b.Item(edit, "О&чистить", "Clear", "Ctrl+Q", &F::ClearClick, "edit-clear");

    QMenu* search = b.Sub(bar, "По&иск", "Search1");
    b.Item(search, "&Найти", "Find", "Ctrl+F", nullptr, "edit-find");
    b.Item(search, "Найт&и далее", "FindNextBtn", "F3");
    b.Item(search, "&Заменить", "Replace", "Ctrl+R", nullptr, "edit-find-replace");
    search->addSeparator();
    QMenu* go = b.Sub(search, "Переход", "N106");
    b.Item(go, "На символ", "ToCharMnu");
    b.Item(go, "На строку", "ToStrMnu");

    QMenu* view = b.Sub(bar, "&Вид", "View1");
    b.Check(view, "&Панель инструментов", "Panels", true, &F::PanelsClick);
    b.Check(view, "&Строка состояния", "Status", true, &F::StatusClick);
    view->addSeparator();
    QMenu* split = b.Sub(view, "С&плит", "SB");
    // The window owns the group. A group changes how the marks depend on each other, not where the
    // items are shown.
    auto* splitGroup = new QActionGroup(this);
    QAction* s1 = b.Check(split, "Обычный", "SplitBtn", false);
    QAction* s2 = b.Check(split, "Для сравнения текста", "SplitBtnC", false);
    splitGroup->addAction(s1);
    splitGroup->addAction(s2);
    // At most one of the two is checked, and clicking the checked one clears it, so both can be
    // off, as they are at the start. The default policy would not let the user turn the last one
    // off.
    splitGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    b.Default(split, s1);

    QMenu* insert = b.Sub(bar, "Вст&авка", "Insert1");
    b.Item(insert, "&Дата/Время", "DateTime", "Ctrl+D", nullptr, "appointment-new");
    b.Item(insert, "&Шаблон", "TemplMnu", "Ctrl+Alt+T", nullptr, "text-x-generic-template");
    b.Item(insert, "&Файл", "N107", "Ctrl+Alt+F", nullptr);
    insert->addSeparator();
    QMenu* special = b.Sub(insert, "Специальные символы", "N51");
    // Pairs of caption and item name. The caption is the symbol itself in UTF-8, which Item
    // decodes; the name is what other code looks up.
    const char* specials[][2] = {{"©", "N50"}, {"®", "N1741"}, {"™", "N57"}, {"±", "N52"},
                                 {"‰", "N55"}, {"№", "N56"}, {"§", "N53"}, {"¶", "N54"}};
    for (auto& s : specials) b.Item(special, s[0], s[1]);
    QMenu* smiles = b.Sub(insert, "Смайлики", "N65");
    const char* smileys[][2] = {{":)", "N66"},  {":)))", "N73"}, {":(", "N67"},   {":(((", "N74"},
                                {":-)", "N68"}, {":-(", "N69"},  {":-\\", "N70"}, {";o)", "o1"},
                                {";oD", "oD1"}, {">;-}", "N71"}, {">;-{", "N72"}};
    for (auto& s : smileys) b.Item(smiles, s[0], s[1])->setIconVisibleInMenu(false);
    // "&" would be taken as a mnemonic marker; smileys hold none, but keep the text literal anyway.
    b.Default(insert, b.Item(insert, "Цитата", "N79", "Ctrl+Alt+C"));

    QMenu* format = b.Sub(bar, "&Формат", "Format1");
    b.Item(format, "&Настройки текста", "FontOptions", nullptr, &F::FontOptionsClick, "preferences-desktop-font");
    b.Item(format, "Цвет &текста", "FontColor", nullptr, &F::FontColorClick, "format-text-underline");
    b.Item(format, "Цвет &фона", "N40", nullptr, &F::N40Click, "preferences-desktop-wallpaper");
    format->addSeparator();
    QMenu* syntax = b.Sub(format, "Синтаксис", "N82");
    // A plain group is exclusive, so choosing one syntax clears the mark of the previous one. It
    // is kept in a member, unlike the split group, so that it can be reached after this function
    // returns.
    syntaxGroup_ = new QActionGroup(this);
    for (int i = 0; i < static_cast<int>(Syntaxes().size()); ++i) {
        // The first entry of Syntaxes() starts checked. No slot is passed, since the builder's
        // slots take no argument and these items need to hand over their index.
        QAction* a = b.Check(syntax, Syntaxes()[i].caption, Syntaxes()[i].mainItem, i == 0);
        syntaxGroup_->addAction(a);
        // The index is captured by value; by reference it would refer to a loop variable that no
        // longer exists at the click. It is the position in Syntaxes() and goes unchanged to
        // RichEdit1, so the order of that table decides which colouring an item selects.
        connect(a, &QAction::triggered, this, [this, i] { SetSyntaxMain(i); });
    }
    QMenu* lang = b.Sub(format, "&Язык", "Language");
    // Alone in an exclusive group, the item cannot be unchecked by a click: the mark stays on.
    QAction* ru = b.Check(lang, "&Русский", "N88", true);
    (new QActionGroup(this))->addAction(ru);
    format->addSeparator();
    b.Item(format, "Автозамена", "AutoRepBtn", "Ctrl+Alt+R");

    QMenu* text = b.Sub(bar, "&Текст", "Text1");
    b.Item(text, "&Зашифровать текст", "N32");
    b.Item(text, "&Расшифровать текст", "N33");
    text->addSeparator();
    QMenu* cases = b.Sub(text, "Регистр текста", "N108");
    b.Item(cases, "&Верхний регистр", "N27", "Ctrl+U");
    b.Item(cases, "&Нижний регистр", "N28", "Ctrl+L");
    b.Item(cases, "&Инвертация регистра", "N34", "Ctrl+I");
    b.Item(cases, "&Первые буквы заглавные", "N35");
    QMenu* add = b.Sub(text, "Добавление", "N45");
    b.Item(add, "Добавить символы справа", "N62");
    b.Item(add, "Добавить символы слева", "N63");
    b.Item(add, "Обрамить текст", "N76");
    b.Item(add, "Добавить последовательность", "N90");
    b.Item(add, "Удвоить каждый символ в тексте", "N94");
    QMenu* repl = b.Sub(text, "Замена", "N81");
    b.Item(repl, "Заменить все символы в тексте", "N80");
    QMenu* del = b.Sub(text, "Удаление", "N42");
    b.Item(del, "Удалить символы в тексте", "N83");
    b.Item(del, "Удалить строку в тексте", "N29");
    b.Item(del, "Удалить лишние пробелы", "DelSpaceEx");
    b.Item(del, "Удалить пробелы", "DelSpace");
    QMenu* sort = b.Sub(text, "Сортировка", "Sortir");
    b.Item(sort, "Сортировать", "SortMnu", "Ctrl+Alt+S");
    b.Item(sort, "Обратная сортировка", "SortEx1");
    b.Item(sort, "Реверс", "ReversMnu");
    text->addSeparator();
    QMenu* kbd = b.Sub(text, "Клавиатура", "N49");
    b.Item(kbd, "&Eng - Rus", "EngRus1", "Ctrl+Alt+E");
    // AutoRepBtn in the Format menu is built earlier and already holds Ctrl+Alt+R, so this item
    // shows the key in its caption but does not own it.
    b.Item(kbd, "&Rus - Eng", "RusEng1", "Ctrl+Alt+R");
    QMenu* translit = b.Sub(text, "Транслитерация", "N110");
    b.Item(translit, "В латиницу", "ToLatMnu");
    b.Item(translit, "В кириллицу", "ToCyrrMnu");
    text->addSeparator();
    b.Item(text, "Число в &слово", "IntWord", "Ctrl+W");
    QMenu* money = b.Sub(text, "Число в валюту", "N43");
    b.Item(money, "Рубли", "N19");
    b.Item(money, "Доллары", "N39");
    b.Item(money, "Евро", "eur1");
    b.Item(text, "Число в &фоpмат США", "p1");

    QMenu* html = b.Sub(bar, "&HTML", "HTML6");
    b.Item(html, "HTML заголовок", "HTML4");
    b.Item(html, "Автокорректировка", "N87", "Ctrl+Alt+A");
    b.Item(html, "Цвет -> HEX", "HEX1");
    b.Item(html, "Убрать теги", "N99", "Shift+Del");

    QMenu* service = b.Sub(bar, "&Сервис", "Service1");
    QMenu* tools = b.Sub(service, "&Инструменты", "Tools");
    b.Item(tools, "&Калькулятор", "Calc", "F7", &F::CalcClick, "accessories-calculator");
    QMenu* progs = b.Sub(service, "Программы", "ProgsMnu");
    b.Default(progs, b.Item(progs, "Настроить", "EditProgs"));
    progs->addSeparator();
    QMenu* extra = b.Sub(service, "&Дополнительно", "Additional");
    b.Check(extra, "&Автосохранение", "AutoSave", false, nullptr);
    QMenu* specialMenu = b.Sub(service, "Специальное", "N103");
    b.Item(specialMenu, "Посчитать формулу", "N96");
    specialMenu->addSeparator();
    b.Item(specialMenu, "Сравнить текст (способ №1)", "CompBtn1");
    b.Item(specialMenu, "Сравнить текст (способ №2)", "CompBtn2");
    QMenu* macro = b.Sub(service, "Масро-скрипт", "N98");
    b.Default(macro, b.Item(macro, "Выполнить", "Execute", "F9", nullptr, "text-x-script"));
    b.Item(macro, "Настроить", "N100");
    service->addSeparator();
    b.Default(service, b.Item(service, "Настройки", "OptionsMnu", "F5", nullptr, "preferences-system"));

    QMenu* plugins = b.Sub(bar, "П&лагины", "PluginsMnu");
    b.Default(plugins, b.Item(plugins, "&Настроить", "N104"));
    plugins->addSeparator();

    QMenu* cp = b.Sub(bar, "&Кодировки", "N30");
    // One conversion inside a group: its caption and its item name. These items carry no key, icon
    // or slot.
    struct Leaf {
        const char* caption;
        const char* name;
    };
    // Builds a submenu of the encodings menu with one item per leaf. The braced list lives only
    // until the call ends, which is enough because Item copies both strings into QStrings.
    auto group = [&](const char* caption, const char* name, std::initializer_list<Leaf> leaves) {
        QMenu* m = b.Sub(cp, caption, name);
        for (const Leaf& l : leaves) b.Item(m, l.caption, l.name);
    };
    // The submenu names the encoding converted from and the leaf the one converted to, so WinToKoi
    // sits under Windows 1251 with the caption KOI8-R.
    group("Windows 1251", "CpWin1251", {{"KOI8-R", "WinToKoi"}, {"Dos 866", "WinToCp866"}});
    group("KOI8-R", "CpKoi8r", {{"Windows 1251", "KoiToWin"}, {"Dos 866", "KoiToCp866"}});
    group("Dos 866", "CpDos866", {{"Windows 1251", "Cp866ToWin"}, {"KOI8-R", "Cp866ToKoi"}});
    cp->addSeparator();
    // Five sets with four targets each give Letters1 to Letters20. Targets keep the order ALT,
    // ISO, KOI, MAC, WIN and skip the set itself, so the number is 4 * row + position + 1, both
    // counted from zero. KOI is row 2 and its target ISO is position 1: 8 + 1 + 1 gives Letters10.
    group("ALT", "LettersAlt", {{"ISO", "Letters1"}, {"KOI", "Letters2"}, {"MAC", "Letters3"}, {"WIN", "Letters4"}});
    group("ISO", "LettersIso", {{"ALT", "Letters5"}, {"KOI", "Letters6"}, {"MAC", "Letters7"}, {"WIN", "Letters8"}});
    group("KOI", "LettersKoi", {{"ALT", "Letters9"}, {"ISO", "Letters10"}, {"MAC", "Letters11"}, {"WIN", "Letters12"}});
    group("MAC", "LettersMac", {{"ALT", "Letters13"}, {"ISO", "Letters14"}, {"KOI", "Letters15"}, {"WIN", "Letters16"}});
    group("WIN", "LettersWin", {{"ALT", "Letters17"}, {"ISO", "Letters18"}, {"KOI", "Letters19"}, {"MAC", "Letters20"}});
    cp->addSeparator();
    QMenu* more = b.Sub(cp, "Дополнительно", "N60");
    b.Item(more, "ANSI - KOI", "AnsiToKoi");
    b.Item(more, "KOI - ANSI", "KoiToAnsi");
    more->addSeparator();
    b.Item(more, "ANSI - IBM", "AnsiToIbm");
    b.Item(more, "IBM - ANSI", "IbmToAnsi");
    more->addSeparator();
    b.Item(more, "ANSI - Mac", "AnsiToMac");
    b.Item(more, "Mac - ANSI", "MacToAnsi");
    more->addSeparator();
    b.Item(more, "ANSI - ISO", "AnsiToIso");
    b.Item(more, "ISO - ANSI", "IsoToAnsi");
    more->addSeparator();
    b.Item(more, "Кодировать в Base64", "Base641");
    b.Item(more, "Кодировать из Base64", "Base642");
    cp->addSeparator();
    b.Default(cp, b.Item(cp, "Перекодировка", "N77"));
    cp->addSeparator();
    b.Item(cp, "Определить кодировку", "N58");
    b.Item(cp, "Определить кодировку (точно)", "DetectExact");
    cp->addSeparator();
    // The document's own encoding on disk; the text itself stays as it is.
    b.Item(cp, "Преобразовать в UTF-8", "ToUtf8");
    b.Item(cp, "Преобразовать в Windows-1251", "ToWin1251");
    // Unlike the two conversions just above, these entries name an encoding in which to open the
    // file again.
    QMenu* reopen = b.Sub(cp, "Открыть заново в кодировке", "ReopenEnc");
    b.Item(reopen, "Windows-1251", "ReopenWin1251");
    b.Item(reopen, "UTF-8", "ReopenUtf8");
    b.Item(reopen, "UTF-16", "ReopenUtf16");

    QMenu* help = b.Sub(bar, "П&омощь", "Help1");
    b.Item(help, "&Справка", "N20", "F1", &F::N20Click, "help-browser");
    b.Item(help, "&О программе...", "AboutProgram", nullptr, nullptr, "dialog-information");
    b.Item(help, "&Домашняя страница", "N23", nullptr, &F::N23Click, "go-home");
}

// Builds the buttons from a table. A button has no command of its own: it triggers the menu item
// named in its row, so both routes run the same handlers. Each named item must exist by now,
// because the result of the lookup is used without a check.
void TMainForm::BuildToolBar() {
    // The button's own object name, its tooltip, and the name of the menu item it triggers. The
    // two names are separate keys: button Cut1 triggers item Cut.
    struct Button {
        const char* name;
        const char* hint;
        const char* item;
    };
    // The order of rows is the order on the bar, and a row of nulls stands for a separator.
    const Button buttons[] = {
        {"New1", "Создать новый файл", "NewBtn"},
        {"Open1", "Открыть существующий файл", "Open"},
        {"Save1", "Сохранить редактируемый файл", "Save"},
        {"SaveasBtn", "Сохранить файл под другим именем", "SaveAs"},
        {nullptr, nullptr, nullptr},
        {"ToolButton7", "Экспортировать в особый формат", "ExportBtn"},
        {"ToolButton18", "Отправить по E-mail", "Email1"},
        {"Print1", "Распечатать файл", "Print"},
        {"PrintPrev", "Предварительный просмотр файла", "PrevBtn"},
        {nullptr, nullptr, nullptr},
        {"Cut1", "Вырезать", "Cut"},
        {"Copy1", "Копировать", "CopyBtn"},
        {"Past1", "Вставить", "Past"},
        {"Delete1", "Удалить", "DeleteMnu"},
        {"UndoBtn", "Отменить последнее действие", "EditUndoItem"},
        {"RedoBtn", "Вернуть последнее действие", "EditRedoBtn"},
        {nullptr, nullptr, nullptr},
        {"Find1", "Поиск", "Find"},
        {"Replace1", "Замена", "Replace"},
        {nullptr, nullptr, nullptr},
        {"ToolButton4", "Настройка текста", "FontOptions"},
        {"ToolButton3", "Цвет текста", "FontColor"},
        {"OptionsBtn", "Настройки приложения", "OptionsMnu"},
        {nullptr, nullptr, nullptr},
        {"ToolButton15", "Вставка шаблона", "TemplMnu"},
        {"Time1", "Вставка даты и времени", "DateTime"},
        {"ToolButton8", "Калькулятор", "Calc"},
        {"ExecuteBtn", "Выполнить макро-комманды", "Execute"},
    };
    for (const Button& btn : buttons) {
        // This test has to come first, as a separator row has no item to look up.
        if (!btn.name) {
            ToolBar1->addSeparator();
            continue;
        }
        // By default a QToolButton takes focus by Tab but not by a mouse click. Focus therefore
        // stays in the text pane, and FocusedPane still finds it when a button such as Cut1 is
        // clicked.
        auto* tb = new QToolButton(ToolBar1);
        tb->setObjectName(QString::fromLatin1(btn.name));
        tb->setToolTip(QString::fromUtf8(btn.hint));
        tb->setAutoRaise(true);
        QAction* item = Item(QString::fromLatin1(btn.item));
        // The icon is copied once, so a later change to the item's icon does not reach the button.
        // The button is given no text, so an item named in the table needs an icon of its own to
        // be recognisable here.
        tb->setIcon(item->icon());
        const QString itemName = item->objectName();
        // The item is found again by name at each click and then triggered, which also runs
        // handlers connected to it after the toolbar was built.
        connect(tb, &QToolButton::clicked, this, [this, itemName] { Item(itemName)->trigger(); });
        // The button for a new file also gets a drop-down list of ways to start a document.
        if (itemName == "NewBtn") {
            // setMenu does not take ownership, so the button is made the parent and deletes the
            // menu with itself.
            auto* drop = new QMenu(tb);
            drop->setObjectName("NewMnu");
            menus_.insert("NewMnu", drop);
            // Each row holds the caption, the entry's own object name and the menu item it
            // triggers; HTMLHead1, for instance, triggers HTML1. The entries are not put into
            // items_, so Item() is of use for their targets, not for them.
            const char* entries[][3] = {{"Plain Text", "PlainText1", "NewBtn"},
                                        {"HTML Head", "HTMLHead1", "HTML1"},
                                        {"Template", "SelectTpl1", "Template1"}};
            for (auto& e : entries) {
                QAction* a = drop->addAction(QString::fromLatin1(e[0]));
                a->setObjectName(QString::fromLatin1(e[1]));
                const QString target = QString::fromLatin1(e[2]);
                connect(a, &QAction::triggered, this, [this, target] { Item(target)->trigger(); });
            }
            tb->setMenu(drop);
            // The button is split in two: the arrow opens the list, while the main part still
            // emits clicked and triggers NewBtn.
            tb->setPopupMode(QToolButton::MenuButtonPopup);
        }
        ToolBar1->addWidget(tb);
    }
}

// Gives both text panes a context menu with the same commands, then adds a syntax list to the
// second pane's menu.
void TMainForm::BuildPopupMenus() {
    // Each row holds the caption, the main menu item to trigger and the theme icon. A null caption
    // marks a separator, and a null icon leaves the entry without one.
    const char* entries[][3] = {{"Отменить", "EditUndoItem", "edit-undo"}, {"Вернуть", "EditRedoBtn", "edit-redo"},
                                {nullptr, nullptr, nullptr},              {"Вырезать", "Cut", "edit-cut"},
                                {"Копировать", "CopyBtn", "edit-copy"},   {"Вставить", "Past", "edit-paste"},
                                {"Удалить", "DeleteMnu", "edit-delete"},  {nullptr, nullptr, nullptr},
                                {"Выделить все", "SelectAll", nullptr},   {"Очистить", "Clear", nullptr},
                                {nullptr, nullptr, nullptr},              {"Найти", "Find", "edit-find"},
                                {"Заменить", "Replace", "edit-find-replace"}};
    // Fills one menu from the table and attaches it to the pane. The window owns the menu, and the
    // returned pointer lets the caller add more entries.
    auto build = [&](const char* name, TextEditor* pane) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(name));
        menus_.insert(menu->objectName(), menu);
        for (auto& e : entries) {
            if (!e[0]) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(QString::fromUtf8(e[0]));
            if (e[2]) a->setIcon(QIcon::fromTheme(QString::fromLatin1(e[2])));
            const QString target = QString::fromLatin1(e[1]);
            // The menu's name is put in front because both menus list the same commands: Cut
            // becomes PopupMenu4_Cut in one and PopupComp1_Cut in the other, and neither clashes
            // with the main item Cut.
            a->setObjectName(QString::fromLatin1(name) + '_' + target);
            // The entry passes on the item name but not its pane. The editing slots then choose
            // the pane through FocusedPane, so they act on the one that has the focus.
            connect(a, &QAction::triggered, this, [this, target] { Item(target)->trigger(); });
        }
        pane->SetContextMenu(menu);
        return menu;
    };
    build("PopupMenu4", RichEdit1);
    QMenu* second = build("PopupComp1", CompText);
    second->addSeparator();
    // This overload of addMenu creates the submenu with the context menu as its parent, so it is
    // deleted together with it.
    QMenu* syntax = second->addMenu(QStringLiteral("Синтаксис"));
    syntax->setObjectName("PopupCompSyntax");
    // Uses the same indexes as the syntax list in the Format menu, so number i means the same
    // entry of Syntaxes() for either pane.
    for (int i = 0; i < static_cast<int>(Syntaxes().size()); ++i) {
        QAction* a = syntax->addAction(QString::fromUtf8(Syntaxes()[i].caption));
        a->setObjectName(QString::fromLatin1(Syntaxes()[i].secondItem));
        a->setCheckable(true);
        a->setChecked(i == 0);
        // These actions are not made by MenuBuilder, so they are registered by hand to be found
        // through Item() like the main menu's entries. Their names come from secondItem, which
        // keeps them apart from the mainItem names of the first pane.
        items_.insert(a->objectName(), a);
        // These items choose the second pane's colouring without moving their check marks.
        connect(a, &QAction::triggered, this, [this, a, i] {
            // Qt has already flipped the mark when this runs, so it is set back to its starting
            // value. Clicking entry 2 turns its mark on and this turns it off; clicking entry 0
            // turns it off and this turns it on. setChecked does not emit triggered, so the
            // handler does not call itself.
            a->setChecked(i == 0);
            SetSyntaxSecond(i);
        });
    }
}

} // namespace bq

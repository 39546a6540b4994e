/*
 * Puts the toolkit's questions, file choices and popup menus to the user through Qt, and turns the
 * outcome back into the model's types. Each call blocks in an event loop of its own until the user
 * has answered, so other events are handled meanwhile. Text is converted on the way in and out,
 * paths by Qt's file name encoding instead. A popup is built from the model's visible items, and
 * the chosen one is clicked after the menu has closed. The one state kept between calls is
 * popupPlace, which a living PopupPlace sets.
 */
#include "platform/qt/qt_dialogs.h"

#include "platform/controls.h"
#include "platform/qt/qt_convert.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QStringList>

namespace mubo {

namespace {

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* dialogParent() { return QApplication::activeWindow(); }

// Message texts break lines with CR LF; Qt wants LF alone.
QString messageText(const std::string& text)
{
    QString s = qt::toQString(text);
    s.replace("\r\n", "\n");
    return s;
}

// Paths use Qt's pair for file names, decodeName here and encodeName in pathBytes, rather than
// toQString with its Latin-1 fallback, so that both directions follow one encoding.
QString pathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string pathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool isPattern(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// The description without a pattern list of its own, and the patterns
// separated by spaces.
QString filterEntry(QString description, QString patterns)
{
    // Qt reads the patterns from the brackets, parted by spaces. "Playlists (*.m3u)" with
    // "*.m3u;*.pls" becomes "Playlists (*.m3u *.pls)"; with an empty description the patterns
    // stand in for it.
    patterns.replace(';', ' ');
    patterns = patterns.simplified();
    const int open = static_cast<int>(description.indexOf('('));
    if (open >= 0) description = description.left(open);
    description = description.trimmed();
    if (description.isEmpty()) description = patterns;
    return description + " (" + patterns + ")";
}

// Menu items that are visible, in order, as actions of a Qt menu; the item
// the user picks is returned through chosen.
void addItems(QMenu& qmenu, const MenuItem& menu, MenuItem*& chosen)
{
    for (MenuItem* item : menu.items()) {
        // Skipping a hidden item drops everything beneath it too.
        if (!item->visible()) continue;
        if (item->caption() == "-") {
            qmenu.addSeparator();
            continue;
        }
        // An item with entries of its own only opens its submenu and can't become the chosen one.
        if (!item->items().empty()) {
            QMenu* sub = qmenu.addMenu(qt::toQString(item->caption()));
            sub->setObjectName(QString::fromStdString(item->name()));
            sub->setEnabled(item->enabled());
            addItems(*sub, *item, chosen);
            continue;
        }
        QAction* action = qmenu.addAction(qt::toQString(item->caption()));
        action->setObjectName(QString::fromStdString(item->name()));
        action->setEnabled(item->enabled());
        // The lambda holds a reference to the caller's variable, passed down through every level,
        // so that variable must live for as long as the menu can be used.
        QObject::connect(action, &QAction::triggered, [&chosen, item] { chosen = item; });
    }
}

} // namespace

namespace qt {

namespace {
std::optional<QPoint> popupPlace;
} // namespace

// The place holds only during the object's life. Places don't nest: the end of any one clears it,
// and popup then falls back to the mouse pointer.
PopupPlace::PopupPlace(QPoint global) { popupPlace = global; }
PopupPlace::~PopupPlace() { popupPlace.reset(); }
std::optional<QPoint> PopupPlace::current() { return popupPlace; }

QString toQtFilter(const std::string& filter)
{
    const QStringList parts = toQString(filter).split('|');
    QStringList entries;
    // Parts go in pairs of description and patterns: "Lists|*.m3u|Songs|*.mp3" gives "Lists
    // (*.m3u);;Songs (*.mp3)". A last part without a partner serves as both, unless it is blank,
    // as after a closing bar.
    for (int i = 0; i + 1 < parts.size(); i += 2) entries << filterEntry(parts[i], parts[i + 1]);
    if (parts.size() % 2 == 1 && !parts.back().trimmed().isEmpty()) entries << filterEntry(parts.back(), parts.back());
    return entries.join(";;");
}

} // namespace qt

Answer QtDialogs::message(const std::string& text, Buttons buttons, const std::string& title)
{
    QMessageBox box(QMessageBox::NoIcon, qt::toQString(title), messageText(text),
                    buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No, dialogParent());
    // Otherwise Qt would guess the format, and a text that looks like markup would not be shown as
    // written.
    box.setTextFormat(Qt::PlainText);
    if (buttons == Buttons::YesNoDefaultNo) box.setDefaultButton(QMessageBox::No);
    const int result = box.exec();
    // With a lone Ok button, closing the box by other means is Ok as well; below, whatever is not
    // Yes counts as No.
    if (buttons == Buttons::Ok) return Answer::Ok;
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::optional<std::string> QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), qt::toQString(title), messageText(prompt),
                                               QLineEdit::Normal, qt::toQString(defaultText), &ok);
    // Cancelling gives no value, which callers can tell from an empty text that was confirmed.
    if (!ok) return std::nullopt;
    return qt::toBytes(text);
}

std::optional<std::string> QtDialogs::fileDialog(const FileDialogRequest& request)
{
    QFileDialog dialog(dialogParent(), qt::toQString(request.title), pathText(request.initialFolder));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program asks its own question before it overwrites a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    if (!request.filter.empty()) filters = qt::toQtFilter(request.filter).split(";;");
    // Without a filter list, a file name such as "*.m3u" is a pattern that
    // the list of files follows; a filter list given says which files to show.
    if (isPattern(request.fileName)) {
        // The pattern is never selected as a file. "*.m3u" alone becomes the filter "*.m3u
        // (*.m3u)"; beside a filter list it has no effect.
        if (filters.isEmpty()) filters << filterEntry(pathText(request.fileName), pathText(request.fileName));
    }
    else if (!request.fileName.empty()) dialog.selectFile(pathText(request.fileName));
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return pathBytes(dialog.selectedFiles().front());
}

void QtDialogs::popup(MenuItem& menu)
{
    QMenu qmenu(dialogParent());
    qmenu.setObjectName(QString::fromStdString(menu.name()));
    MenuItem* chosen = nullptr;
    addItems(qmenu, menu, chosen);
    if (qmenu.isEmpty()) return;
    qmenu.exec(qt::PopupPlace::current().value_or(QCursor::pos()));
    // Clicked only now, so that the item's user function runs outside the menu's event loop. A
    // menu dismissed without a choice leaves chosen null.
    if (chosen) chosen->userClick();
}

} // namespace mubo

/*
 * Routes every message box, input box and file dialog through one replaceable DialogBackend, by
 * default the QWidget-based WidgetDialogs. Each public call builds a DialogRequest, picks its
 * parent with dialog_parent, takes the title of that parent's window when its own is blank, and
 * hands it to backend_for. backend_for throws DbError instead of showing anything while database
 * locks are held. front_window and active_when_noted, set by note_front_window, let a freshly
 * shown screen be the parent before the window system activates it.
 */
#include "core/kit/dialogs.h"

#include "core/data/db.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QGridLayout>
#include <QSpacerItem>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon to_qt(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A message box is as wide as its text needs, which may be narrower than its
// title: a spacer across the bottom keeps it wide enough for the whole title
// (and the title bar's icon and buttons). Window managers draw titles in a
// bold font, often a size larger.
void make_title_fit(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QString title = box.windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : box.windowTitle();
    QFont title_font = QApplication::font("QMdiSubWindowTitleBar");
    title_font.setBold(true);
    // Example: a 10 pt title font is measured bold at 12.5 pt; a title 200 pixels wide there asks
    // for a 360-pixel spacer.
    title_font.setPointSizeF(title_font.pointSizeF() * 1.25);
    const int title_width = QFontMetrics(title_font).horizontalAdvance(title) + 160;
    // The spacer takes a new row below every existing one, spans all columns and has zero height,
    // so it widens the box without adding visible space.
    grid->addItem(new QSpacerItem(title_width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                  0, 1, grid->columnCount());
}

class WidgetDialogs : public DialogBackend {
public:
    Answer message(const DialogRequest& r) override
    {
        QMessageBox box(to_qt(r.icon), r.title, r.text, QMessageBox::NoButton, r.parent);
        box.setTextFormat(Qt::PlainText);  // a message quoting a name with "<" shows it as typed
        switch (r.buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        // Only a No default changes Qt's choice: Enter and Escape then both answer No.
        if (r.default_answer == Answer::No) {
            box.setDefaultButton(QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
        }
        make_title_fit(box);
        // Ok and every other result of exec() that is not Yes, No or Cancel map to Answer::Ok.
        switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        default: return Answer::Ok;
        }
    }

    std::optional<QString> text(const DialogRequest& r) override
    {
        bool ok = false;
        const QString value = QInputDialog::getText(
            r.parent, r.title, r.text,
            r.kind == DialogKind::Password ? QLineEdit::Password : QLineEdit::Normal, r.initial, &ok);
        // ok is false when the user cancels, so a cancel gives nullopt while an accepted empty
        // text gives an empty string.
        if (!ok)
            return std::nullopt;
        return value;
    }

    QString open_file(const DialogRequest& r) override
    {
        return QFileDialog::getOpenFileName(r.parent, r.title, r.initial, r.filter,
                                            nullptr, QFileDialog::DontUseNativeDialog);
    }

    QString save_file(const DialogRequest& r) override
    {
        // The caller asks before it replaces a file (after it adds its extension).
        return QFileDialog::getSaveFileName(r.parent, r.title, r.initial, r.filter, nullptr,
                                            QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    }
};

WidgetDialogs widget_dialogs;
DialogBackend* current = nullptr;
// QPointer becomes null once the window is destroyed, so a closed front window is never returned.
QPointer<QWidget> front_window;
// The active window when the front window was noted: once another window is
// active, the user has moved on and the front window no longer counts.
QPointer<QWidget> active_when_noted;

DialogBackend& backend()
{
    // current stays null until set_dialog_backend installs one, and setting it back to null
    // restores widget_dialogs.
    return current ? *current : widget_dialogs;
}

// The backend that shows `r`, after the check that no database lock is held.
DialogBackend& backend_for(const DialogRequest& r)
{
    DialogBackend& b = backend();
    // The backend is told first, so a test backend can record the request or fail, then the fault
    // is logged, then thrown with the request's title and text appended to the error text.
    if (holds_database_locks()) {
        b.refused_under_lock(r);
        qCritical("Dialog \"%s\" (\"%s\") asked for while database locks are held",
                  qUtf8Printable(r.title), qUtf8Printable(r.text));
        throw DbError(DIALOG_UNDER_LOCK_TEXT + QString("\n\n(") + r.title + ": " + r.text + ")");
    }
    return b;
}

} // namespace

QWidget* dialog_parent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QWidget* active = QApplication::activeWindow();
    // Example: note_front_window(B) while A is active stores A; while B stays visible and A or B
    // is active, dialogs open over B, even before B's own activation arrives.
    if (front_window && front_window->isVisible() && (active == active_when_noted || active == front_window))
        return front_window;
    return active;
}

void note_front_window(QWidget* window)
{
    front_window = window;
    // Recording the active window now lets dialog_parent tell later whether the user has moved to
    // another window.
    active_when_noted = QApplication::activeWindow();
}

void set_dialog_backend(DialogBackend* b)
{
    current = b;
}

DialogBackend* dialog_backend()
{
    return &backend();
}

namespace {
// A dialog names the screen it opens over when its own title is blank:
// never the program.
QString title_over(const QString& title, const QWidget* parent)
{
    // A title of only spaces counts as blank; with no parent the blank title is kept.
    if (!title.trimmed().isEmpty() || !parent)
        return title;
    // window() lifts a child widget to its top-level window, whose title then heads the dialog.
    return parent->window()->windowTitle();
}

Answer show_message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                    std::optional<Answer> default_answer = std::nullopt)
{
    DialogRequest r;
    r.kind = DialogKind::Message;
    r.parent = dialog_parent();
    r.text = text;
    r.title = title_over(title, r.parent);
    r.icon = icon;
    r.buttons = buttons;
    r.default_answer = default_answer;
    return backend_for(r).message(r);
}
} // namespace

Answer message_box(const QString& text, const QString& title, Icon icon, Buttons buttons)
{
    return show_message(text, title, icon, buttons);
}

bool ask_yes_no(const QString& text, const QString& title, Icon icon)
{
    return message_box(text, title, icon, Buttons::YesNo) == Answer::Yes;
}

bool ask_delete(const QString& text, const QString& title, Icon icon)
{
    // Passing Answer::No makes No both the default and the Escape button, so Enter or Escape
    // deletes nothing.
    return show_message(text, title, icon, Buttons::YesNo, Answer::No) == Answer::Yes;
}

Answer enter_answer(const DialogRequest& r)
{
    if (r.default_answer)
        return *r.default_answer;
    // Example: a YesNoCancel box with no default answer gives Yes; an OkCancel box gives Ok.
    return r.buttons == Buttons::YesNo || r.buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}

std::optional<QString> input_box(const QString& prompt, const QString& title, const QString& initial)
{
    DialogRequest r;
    r.kind = DialogKind::Input;
    r.parent = dialog_parent();
    r.text = prompt;
    r.title = title_over(title, r.parent);
    r.initial = initial;
    return backend_for(r).text(r);
}

std::optional<QString> password_box(const QString& prompt, const QString& title)
{
    DialogRequest r;
    r.kind = DialogKind::Password;
    r.parent = dialog_parent();
    r.text = prompt;
    r.title = title_over(title, r.parent);
    return backend_for(r).text(r);
}

QString open_file_dialog(const QString& title, const QString& filter, const QString& folder)
{
    DialogRequest r;
    r.kind = DialogKind::OpenFile;
    r.parent = dialog_parent();
    r.title = title_over(title, r.parent);
    r.filter = filter;
    r.initial = folder;
    return backend_for(r).open_file(r);
}

QString save_file_dialog(const QString& title, const QString& filter, const QString& suggested)
{
    DialogRequest r;
    r.kind = DialogKind::SaveFile;
    r.parent = dialog_parent();
    r.title = title_over(title, r.parent);
    r.filter = filter;
    r.initial = suggested;
    return backend_for(r).save_file(r);
}

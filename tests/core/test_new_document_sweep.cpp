// Every screen that saves a document, opened as a user opens it: a document
// with every box filled and a line added is saved; the next document the
// screen then shows is the one the screen opens with. No line of the last
// document stays in a grid, and no box or list keeps a value of it where the
// next Add or Save would store it unasked.

#include "core/app/screen_host.h"
#include "core/kit/date_box.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "support/harness.h"
#include "support/screen_moves.h"
#include "support/sweeps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

using namespace sweep_test;

namespace {

// The button of the screen whose caption reads `caption` (access key aside), shown and enabled.
QAbstractButton* button(QWidget* screen, const QString& caption)
{
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && b->text().remove('&').trimmed().compare(caption, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

bool inside_list(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

// What the user fills in: every list shown gets another entry than the one
// it shows, every box shown a value of its kind (the number box keeps its number).
void fill_every_box(QWidget* screen)
{
    QPointer<QWidget> live = screen;
    for (QWidget* w = screen->nextInFocusChain(); live && w && w != screen; w = w->nextInFocusChain()) {
        if (!w->isVisible() || !w->isEnabled() || inside_list(w) || w->window() != screen->window())
            continue;
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            // The list may be filled as it takes the focus: the entry is found then.
            screen_test::move_to(list);
            close_popups(screen);
            const int i = live ? entry_to_choose(list) : -1;
            if (i >= 0)
                screen_test::choose(list, list->itemText(i), screen_test::Popups::Closed);
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            if (box->isReadOnly() || box->objectName() == "tno")
                continue;
            QString text = "Z9";
            if (qobject_cast<DateBox*>(box))
                text = today_text();
            else if (is_number_box(box))
                text = number_kind(box) == NumberKind::DocumentNumber ? box->text() : "7";
            screen_test::move_to(box);
            retype(box, text);
        }
        if (live)
            close_popups(screen);
    }
}

// Every box (hidden ones too), every list and every grid cell.
QStringList entries_shown(QWidget* screen)
{
    QStringList state;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith("qt_") || inside_list(w))
            continue;
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            state << name + " = " + list->currentText();
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            state << name + " = " + box->text();
        } else if (auto* grid = qobject_cast<Grid*>(w)) {
            for (int r = 1; r < grid->rowCount(); ++r) {  // row 0: the captions
                QStringList cells;
                for (int c = 0; c < grid->columnCount(); ++c)
                    cells << grid->text(r, c);
                state << name + " row " + QString::number(r) + " = " + cells.join("|");
            }
        }
    }
    return state;
}

class NewDocumentSweep : public TwoEntrySweep, public ::testing::WithParamInterface<Opening> {};

// Fills every box, adds a line and saves; false (with the failure reported)
// when the screen closed on the way.
bool save_a_full_document(Screen* s)
{
    QPointer<Screen> live = s;
    fill_every_box(s);
    if (QAbstractButton* add = live ? button(s, "Add") : nullptr) {
        add->click();
        QCoreApplication::processEvents();
        if (live)
            fill_every_box(s);
    }
    if (!live) {
        ADD_FAILURE() << "the screen closed while the document was typed";
        return false;
    }
    QAbstractButton* save = button(s, "Save");
    if (!save) {
        ADD_FAILURE() << "no Save button after Add";
        return false;
    }
    save->click();
    QCoreApplication::processEvents();
    if (!live) {
        ADD_FAILURE() << "the screen closed on Save";
        return false;
    }
    close_popups(s);
    return true;
}

// Header boxes that a Save keeps for the next document: the invoice's
// transport, dispatch and charge details stay for the next invoice.
const QStringList KEPT_FOR_THE_NEXT_DOCUMENT = {"invoice: party_date", "invoice: transport", "invoice: document",
                                                "invoice: eway",       "invoice: tmode",     "invoice: lr_no",
                                                "invoice: lr_date",    "invoice: pack_format", "invoice: trans",
                                                "invoice: pkg"};

// Entries of `now` that are not among `expected` and not empty or 0 (always a
// new document's value), the number box left out.
QStringList left_over(const QString& screen, const QStringList& now, const QStringList& expected)
{
    QStringList left;
    for (const QString& entry : now) {
        const QString name = entry.section(" = ", 0, 0);
        const QString value = entry.section(" = ", 1).remove('|').trimmed();
        if (expected.contains(entry) || name == "tno" || value.isEmpty() || value == "0" || value == ".00" ||
            KEPT_FOR_THE_NEXT_DOCUMENT.contains(screen + ": " + name))
            continue;
        left << entry;
    }
    return left;
}

// A screen that saves numbered documents: the document number box and Save.
bool saves_numbered_documents(Screen* s)
{
    bool numbered = false;
    if (s)
        for (QLineEdit* box : number_boxes(s))
            numbered = numbered || number_kind(box) == NumberKind::DocumentNumber;
    return numbered && button(s, "Save");
}

TEST_P(NewDocumentSweep, TheNextDocumentStartsAsTheScreenOpens)
{
    Screen* s = open_afresh(GetParam());
    if (!saves_numbered_documents(s))
        return;  // no numbered document saved here (or its opening stopped with its message)
    const QString screen_name = s->objectName();
    const QString number_before = control<QLineEdit>(s, "tno")->text();
    ASSERT_TRUE(save_a_full_document(s));
    if (control<QLineEdit>(s, "tno")->text() == number_before)
        return;  // Save keeps the document on screen (a packing list): no next document to look at
    const QStringList after_save = entries_shown(s);

    Screen* fresh = open_afresh(GetParam());
    ASSERT_NE(fresh, nullptr);
    const QStringList left = left_over(screen_name, after_save, entries_shown(fresh));
    EXPECT_TRUE(left.isEmpty()) << GetParam().name << ": after Save, left of the last document:\n  "
                                << left.join("\n  ").toStdString();
}

// After a document is saved and shown again by its number, a number of no
// stored document shows a new document under it: the boxes as the screen
// opens, nothing of the document shown before.
TEST_P(NewDocumentSweep, ANumberOfNoStoredDocumentStartsABlankOne)
{
    Screen* s = open_afresh(GetParam());
    if (!saves_numbered_documents(s))
        return;  // no numbered document saved here (or its opening stopped with its message)
    const QString saved_number = control<QLineEdit>(s, "tno")->text();
    ASSERT_TRUE(save_a_full_document(s));
    s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr);
    const QStringList blank = entries_shown(s);
    auto* number = control<QLineEdit>(s, "tno");
    ASSERT_NE(number, nullptr);

    QPointer<Screen> live = s;
    for (const QString& typed : {saved_number, QString("777")}) {
        screen_test::move_to(number);
        retype(number, typed);
        press_key(number, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_TRUE(live) << "the screen closed on leaving the number box";
        close_popups(s);
    }
    const QStringList left = left_over(s->objectName(), entries_shown(s), blank);
    EXPECT_TRUE(left.isEmpty()) << GetParam().name << ": number 777, left of document " << saved_number.toStdString()
                                << ":\n  " << left.join("\n  ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, NewDocumentSweep, ::testing::ValuesIn(screen_openings()),
                         [](const auto& info) { return opening_test_name(info.param); });

} // namespace

#pragma once
// The documents of the screens that save numbered documents, as the sweeps
// make them: each screen's row (its tables, the moves a Save needs), every
// box filled as a user fills it, the document saved, and what a screen shows.

#include "support/sweeps.h"
#include "support/workbooks.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Screen;

namespace sweep_test {

// The entries of the company in use (insert_company_in_use,
// insert_documents_in_use) that the documents are made of.
inline const QString JOB = "JC-2231/A";
inline const QString SUPPLIER = "Sri Balaji Knitting Mills";
inline const QString FABRIC = "Cotton Single Jersey 180 GSM";
inline const QString TRIM = "Main Label Woven";
inline const QString PO = "PO/2026-27/004512";
inline const QString LOCATION = "Marks and Spencer Reliance India Pvt Ltd ( Bhiwandi DC ) ";

// How the screen shows the next document after a Save.
enum class Next {
    SaveMovesOn,   // Save starts the next document itself
    NumberEmptied, // Save keeps the document on screen (to print it); a new one
                   // starts when the user empties the number box and leaves it
    NumberTyped,   // Save empties the number box; the next document starts
                   // when the user types its number (the next free one) and leaves it
};

// A screen that saves numbered documents: its header and line tables (the
// number in tran_no), the moves a Save needs once every box is filled (the
// entries the generic fill cannot guess, the line added), how the next
// document starts, what the stored header must hold besides its number, and
// what the screen says on the way.
struct DocumentScreen {
    std::string screen;
    QString header;
    QString lines;
    std::vector<Move> needs;
    Next next = Next::SaveMovesOn;
    QString header_holds = {};
    QStringList said = {};
    std::vector<Move> first = {};  // made before the boxes are filled
};

// The 20 screens that save numbered documents, by the name of their opening.
const std::vector<DocumentScreen>& document_screens();
// The row of an opening; nullptr for a screen that saves no numbered document.
const DocumentScreen* document_screen(const std::string& name);

// The button of the screen whose caption reads `caption` (access key aside), shown and enabled.
QAbstractButton* shown_button(QWidget* screen, const QString& caption);
// A screen that saves numbered documents: a document number box and Save.
bool saves_numbered_documents(Screen* s);

// A part of a list (its own line edit, its drop-down), no control of its own.
bool inside_list(const QWidget* w);

// The date the sweep types into the n-th date box it fills (from 0): each
// box a day of its own, so that a date stored in another box's column shows.
QString filled_date(int n);
// The text the sweep types into a text box: its own name, as much of it as
// the box takes, so that a text stored in another box's column shows.
QString filled_text(const QLineEdit* box);
// The figure the sweep types into the n-th number box it fills (from 0):
// each box a figure of its own (31, 32, ...), apart from the 7 a document's
// needs type, so that a figure stored in another box's column shows.
QString filled_number(int n);
// What the user fills in: every list shown gets another entry than the one
// it shows, every box shown a value of its own kind (a date of its own in
// every box declared as a date, its name in a text box, a figure of its own
// in a number box; the number box keeps its number). The names of the boxes
// and lists filled; `given`, where asked, gets the value each was given.
QStringList fill_every_box(QWidget* screen, QMap<QString, QString>* given = nullptr);

// A document filled and saved: the number it was saved under (0 when it was
// not), the boxes and lists entered and the value each was given last.
struct SavedDocument {
    int number = 0;
    QStringList entered;
    QMap<QString, QString> given;
};
// Makes the row's first moves, fills every box, makes the moves the Save
// needs (the line added) and clicks Save: what Add and Save said must be the
// row's, the header stored under the number and the line under it. The
// number is 0, with the failure reported, when the Save was refused, stored
// nothing or the screen closed on the way.
SavedDocument save_filled_document(Screen* s, const DocumentScreen& d, ScriptedDialogs& dialogs);
// After the Save, the next document as the row says it starts (the number
// box emptied or the next free number typed, and left); nothing for a
// screen whose Save moves on itself.
void start_next_document(Screen* s, const DocumentScreen& d);

// The first steps of a sweep over the documents of a screen: its row of the
// table, a filled document saved and the next one started. nullopt, with the
// failure reported, when the Save failed; nullopt too for a screen that saves
// no numbered document (a failure when it does, yet the table has no row for it).
std::optional<SavedDocument> save_and_start_next(Screen* s, const std::string& name, ScriptedDialogs& dialogs);

// Opens a document by its number, as a user does: typed into the number box and left.
void open_number(Screen* s, const QString& number);

// Chooses an entry (entry_to_choose) in every list shown and enabled that
// offers one, in focus order, as a user fills in a screen's lists; the names
// of the lists chosen.
QStringList choose_in_every_list(Screen* s);

// What a screen shows: every text box (hidden ones too), every list's text
// and chosen entry (its id, or its place in a plain list), every label,
// every grid's rows under its captions (those with a cell that shows
// something), each marked when hidden, as "name = value"; `except` (and what
// it holds) left out.
QStringList screen_state(QWidget* screen, const QWidget* except = nullptr);

// A sweep over the whole company in use with its documents: prints go to a
// folder of the test, exports are captured, not shown, and every table is
// kept, so that each step starts from the same company. A sweep that needs
// entries of its own adds them in arrange(), before the company is kept.
class CompanySweep : public TwoEntrySweep {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual void arrange() {}

    QTemporaryDir prints;
    std::unique_ptr<CompanyTables> company;
    std::unique_ptr<CapturedWorkbooks> workbooks;
};

} // namespace sweep_test

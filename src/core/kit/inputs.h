#pragma once
#include "core/kit/fields.h"
#include "core/kit/refusals.h"

#include <QAbstractButton>
#include <QList>
#include <QString>

class DbError;
class QComboBox;
class QLineEdit;
class QWidget;

// Every editable box and list of a screen is declared to the kit once, where
// the screen builds it, in one of the roles of fields.h; each declaration
// makes (or adds to) the box's field, which the screen's window owns, and
// returns it: the screen keeps the field and reads the box through it
// (Field::text, Field::number, Field::value).

// A text box (QLineEdit, QTextEdit, QPlainTextEdit, or a typing combo whose
// text is stored) stored in `column` ("table.column"): it stores at most the
// column's characters. The box takes any text whole (a line edit's own limit
// is lifted, so a paste is never cut); the buttons that store it refuse a text
// longer than the column, as it would be stored ("<caption> takes at most N
// characters", title "Invalid <caption>"), and in a one-line box a text of
// two lines ("<caption> takes a single line").
Field& declare_text(QWidget* box, const QString& column, const QString& caption,
                  const QList<QAbstractButton*>& stored_by = {});

// A date box: the buttons that store it refuse a text that is no real date
// "dd/mm/yyyy" ("Invalid <caption> in format DD/MM/YYYY", title "Date not
// valid"); a blank box passes (a date a save needs is the screen's own check).
Field& declare_date(QLineEdit* box, const QString& caption, const QList<QAbstractButton*>& stored_by = {});

// A list whose entries are a master's and that takes nothing else (a list
// the user only picks from); a list that also takes typed text is declared
// with ItemCombo::set_master, which gives it its refusal too.
Field& declare_master(QComboBox* list);

// A list of the screen's own fixed entries (not a master's). It takes only
// its entries: the buttons that store it refuse text typed into it that is
// none of them (compared trimmed, in any letter case): "<caption> is not in
// the list", title "Invalid <caption>". A blank list passes (a choice a save
// needs is the screen's own check).
Field& declare_fixed_list(QComboBox* list, const QString& caption = {}, const QList<QAbstractButton*>& stored_by = {});

// A box or list whose value is never stored: what to show, find or print.
Field& declare_filter(QWidget* box);

// The column a declared number box is stored in, given after it was declared
// (the size boxes of a SizeRow, declared by the row).
void declare_column(Field& number_box, const QString& column);

// Every editable box and list of a window, in the order they were built:
// QLineEdit not read-only, every QComboBox, QTextEdit and QPlainTextEdit not
// read-only, spin boxes and date-time edits. The parts of another input (a
// combo's own line edit, a spin box's edit) and of the kit's pop-ups and
// grids are not inputs of their own.
QList<QWidget*> editable_inputs(QWidget* window);
// Those of them not declared.
QList<QWidget*> undeclared_inputs(QWidget* window);

// A failed statement whose server words say a value does not fit its column
// ("Out of range value for column 'x'", "Data too long for column 'x'"):
// shown naming the box of the window whose action ran (the front window)
// declared with that table and column, the table being the one the
// statement writes ("<caption> is too large to be stored" / "<caption> takes
// at most N characters", title "Invalid <caption>", focus on the box). True when
// it was shown so; false for every other error, and when no box of that
// window is stored in that table and column: the plain fault words are told.
bool column_refusal_shown(const DbError& e);
// A save refused because the master no longer holds an entry chosen in a
// list (EntryRemoved, chosen_entry.h): shown naming the box, the list of
// the front window whose entry it was ("<caption> <entry> is no longer in the
// master: choose again", title "Invalid <caption>", focus on the box); the
// entry leaves every list of that master, this box's choice included, so
// the user chooses again. True when `e` was such a refusal.
bool removed_entry_shown(const DbError& e);
// The table a statement writes (INSERT, REPLACE, UPDATE of one table), as
// written in it; empty for any other statement.
QString written_table(const QString& statement);

#pragma once
#include "core/data/chosen_entry.h"
#include "core/data/column_kinds.h"
#include "core/data/decimal.h"
#include "core/data/doc_save.h"
#include "core/kit/refusals.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>

class ItemCombo;
class QAbstractButton;
class QWidget;

// Every editable box and list of a screen is declared to the kit once, where
// the screen builds it, as one of these:
enum class InputRole {
    None,        // not declared
    Number,      // a number box: declare_number (number_box.h), with its column
    Text,        // a text box stored in a column: declare_text
    Date,        // a date box: declare_date
    MasterList,  // a list of a master's entries: ItemCombo::set_master, declare_master
    FixedList,   // a list of the screen's own fixed entries: declare_fixed_list
    Filter,      // a box or list that stores nothing (a search, a period, a choice of print): declare_filter
};

// The kinds of figure a user types into a number box.
enum class NumberKind { Size, Quantity, Rate, Percentage, Money, Weight, CartonNumber, DocumentNumber };

// Whether a negative number has a meaning in the box (an opening correction,
// material coming back, a percentage taken off); by default it has none and
// is refused. A percentage that may be negative lies between -100 and 100.
enum class Negative { Refused, Allowed };

// One input of a screen: made where the screen declares the box (the
// declarations of inputs.h and number_box.h, ItemCombo::set_master) and owned
// by the screen's window, which destroys it with the window (or with the box).
// It holds what the kit knows of the box: its role, the column it is stored
// in, the caption that names it, the buttons that store it, and for a number
// box its kind. Its value is the text the box shows, read exactly: a number
// travels to its column as the decimal text typed, never through a double.
class Field {
public:
    QWidget* box() const { return box_; }
    InputRole role() const { return role_; }
    // "table.column" the box is stored in; empty for none.
    const QString& column() const { return column_; }
    // Whether a column was given (an empty one included: a figure stored nowhere).
    bool column_given() const { return column_given_; }
    QString table() const { return column_.section('.', 0, 0); }
    QString column_name() const { return column_.section('.', 1); }
    // The kind of its column (column_kinds.h); a number box's is Number, a
    // date box's Date, a box stored nowhere Text.
    ColumnKind kind() const;
    const QString& caption() const { return caption_; }
    NumberKind number_kind() const { return number_kind_; }
    bool negative_allowed() const { return negative_ == Negative::Allowed; }
    // The buttons whose press stores (reads) the box.
    QList<QAbstractButton*> buttons() const;
    bool stored_by(const QAbstractButton* button) const;

    // The text the box shows (a line edit's, a list's current text, a
    // multi-line box's plain text).
    QString text() const;
    // A number box's figure as plain decimal text, exactly as typed:
    // "1,00,000" -> "100000", " 12.50 " -> "12.5", "" -> "0"; nothing for
    // text that is no number.
    std::optional<QString> number_text() const;
    // The same as an exact decimal (0 for a blank box or text that is no
    // number: what is stored is read after the box passed its check).
    Decimal number() const;
    // What a save binds for the box: a number box's exact text ("0" when
    // blank), a master list's chosen entry (chosen_entry.h: read again from
    // its master as the save binds it, refused when removed, its current name
    // stored when renamed), every other box's text as its column's kind
    // stores it.
    QVariant value() const;
    // The entry chosen in a master list filled from its master (master_box.h),
    // or none.
    std::optional<ChosenEntry> chosen_entry() const;
    // What a save binds for the chosen entry's id beside its name (a
    // party_id): the entry bound as its id, read again as value() is; the
    // list's current_id() for a list of no master source.
    QVariant chosen_id() const;

    // Writing the box, as a screen shows a stored or a blank document: the
    // text into a line edit or a multi-line box; a list chooses the entry of
    // that text (an entry of its own, or its typed text when it takes any),
    // and a blank text leaves it with nothing chosen. A figure is shown as
    // its exact decimal text.
    void set_text(const QString& text);
    void set_number(const Decimal& figure);
    void clear() { set_text({}); }
    // A list's kit object (its entries, their ids, its refill), or nullptr
    // for a box that is no ItemCombo: what a screen fills and chooses in.
    ItemCombo* list() const;
    // The chosen entry's id of a list; 0 for none and for a box.
    int current_id() const;
    // The box as the widget it is, to wire its signals or place it in a
    // layout; nullptr when it is not a W.
    template <class W>
    W* widget() const { return qobject_cast<W*>(box_); }

    // What is wrong with the value for the box's role and column, or nothing:
    // a number (number_box.h, number_refusal), a text longer than its column
    // or of more than one line in a one-line box, a date that is none (inputs.h).
    std::optional<Refusal> refusal() const;
    // Whether the user can type into the box now: shown, enabled, not read-only.
    bool in_use() const;

    // Declaration (the kit's declare_ calls set these).
    void set_role(InputRole role) { role_ = role; }
    void set_column(const QString& column);
    void set_caption(const QString& caption) { caption_ = caption; }
    void set_number(NumberKind kind, Negative negative);
    void add_buttons(const QList<QAbstractButton*>& buttons);

private:
    friend class FieldRegistry;
    explicit Field(QWidget* box);

    QWidget* box_;
    InputRole role_ = InputRole::None;
    QString column_;
    bool column_given_ = false;
    QString caption_;
    NumberKind number_kind_ = NumberKind::Quantity;
    Negative negative_ = Negative::Refused;
    QList<QPointer<QAbstractButton>> buttons_;
};

// The caption that names a box in what the kit says of it (every refusal
// names its box): its declared caption (Field::caption, ItemCombo::set_master),
// else the text of the label whose buddy the box is, as shown (access-key
// marks and a closing ":" left out); empty when it has none of these.
QString box_caption(const QWidget* box);

// The field of a box, made (with role None) when it has none yet; the kit's
// declarations start with this.
Field& declare_field(QWidget* box);
// The fields of the inputs of a window, in the order the boxes were built.
QList<Field*> fields_of(QWidget* window);
// Those of them that the button stores.
QList<Field*> fields_stored_by(const QAbstractButton* button);

// The columns of `table` ("table" of the fields' "table.column") that the
// button stores, each with its field's value (Field::value), in the order the
// boxes were built: what a save writes of its boxes.
//   Columns line = stored_columns(add_button, "po_det");
Columns stored_columns(const QAbstractButton* button, const QString& table);


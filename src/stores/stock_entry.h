#pragma once
#include "core/app/screen.h"
#include "core/data/doc_number.h"
#include "core/data/doc_save.h"
#include "core/kit/grid_fill.h"
#include "core/kit/master_box.h"
#include "core/kit/refusals.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class EnterChain;
class Field;
class FormBuilder;
class Grid;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// What the opening stock, the goods issue and the goods receipt screens share:
// a header of number, date and party, lines of item, quantity, unit, rate,
// amount and remark added one at a time, the lines grid with its Delete key,
// Save and Exit. The opener's table pair is kept for as long as the screen is
// open.
//
// Each screen says what differs in its Setup and in the few steps it
// overrides: the party list, the line columns it stores, its captions and its
// grid. The opening stock and the goods issue use the stock entry form as it
// is; the goods receipt lays out its own form from the same pieces.
class StockEntry : public Screen {
    Q_OBJECT
public:
    // What one screen shows and lists.
    struct Setup {
        QString name;            // the screen's name
        QString design_caption;  // caption when the mode letter names no mode
        QString number_caption;
        QString party_caption;
        // The parties listed: the first ones, then those beginning with what is typed.
        MasterSource parties = {"supplier"};
        // The header stores the party's id: typed text that is no party of the
        // list is refused, and a stored header chooses its party by id (else
        // the party's name comes back as typed).
        bool party_from_list = false;
        bool job_card_shown = false;
        bool width_shown = false;
        QString item_missing_text = "Item not Found";
        QString item_missing_title;
        QList<GridColumn> grid_columns;
    };

    // The stock entry grid: 15 columns, captions in the first ten, the line
    // id in column 1, widths (twips) of columns 0..9 as given.
    static QList<GridColumn> stock_grid_columns(const QList<int>& widths);

    bool load() override;
    void activate() override;

    QString master_table() const { return master_; }
    QString detail_table() const { return detail_; }

protected:
    // Builds the stock entry form on the set's tables: title, header, line,
    // grid and buttons.
    StockEntry(const Setup& setup, const HandOver& set);
    // Builds nothing: the screen lays out its own form with the pieces below.
    struct OwnForm {};
    StockEntry(const Setup& setup, const HandOver& set, OwnForm);

    // Pieces of a form, in the order they stand.
    // The window caption and the title band; returns the form's layout.
    QVBoxLayout* start_form();
    // The header frame: number and date, party; the builder places the
    // screen's own boxes after the party.
    std::unique_ptr<FormBuilder> add_header(QVBoxLayout* form);
    // The boxes of the line (job card, item, quantity, unit, rate, amount,
    // remark) and Add, made and declared, for the screen to lay out.
    void make_line_boxes();
    void add_grid(QVBoxLayout* form);
    // Save, Print and Exit, at the right end of their row.
    QHBoxLayout* save_print_exit_bar();
    // The Enter chain (empty, for the screen to fill) and the events every
    // screen handles alike: the number box, the date, the item, the amount,
    // Add, Save, Exit and the Delete key.
    void connect_entry_events();

    // The mode letter: the first letter of the header table, upper-cased.
    QChar mode_letter() const;
    // Whether the opener's tables are ones this screen writes.
    virtual bool tables_fit() const = 0;
    // The caption of the mode; empty keeps the design caption.
    virtual QString mode_caption() const = 0;
    // The lists after parties, job cards and items; false after telling the
    // user, which ends the loading.
    virtual bool fill_more_lists() { return true; }
    // Whether the note under an item of the master is its ordered quantity
    // (none until an order is chosen) rather than its width.
    virtual bool item_note_ordered() const { return false; }
    QString line_unit() const;
    // The header's columns as saved.
    virtual Columns header_columns() const;
    // What the header needs before it is stored: its lists hold entries of
    // their own (or nothing typed outside them), and a party is chosen.
    virtual std::optional<Refusal> header_refusal() const;
    // A line's columns beyond those of its boxes (stored_columns of Add,
    // the job card also as sku), added to `line`; none by default.
    virtual void more_line_columns(Columns& /*line*/) {}

    int number() const;
    // Shows `number` in the number box as this screen's own, not typed.
    void show_number(int number);
    // A typed number as the database stores it.
    static QString number_text(const QString& typed);
    // Each step that finds its source empty tells the user and ends the
    // loading, leaving the later lists, the date and the number as they were;
    // false then (the screen does not open half-filled).
    bool load_lists();
    // The stored header and lines of the number box. `opening`: the user left
    // the number box; another entry than the one on screen then comes up with
    // its line entry blank.
    void fill_lines(bool opening = false);
    // Saves the header from the boxes and, when given, one line with it in
    // the same transaction. Returns the number saved under (shown in the
    // number box), or 0 when nothing was written.
    int save_header(const Columns& line = {});
    // The entry on screen is one the user made or opened and holds a line:
    // what Save and Print work on.
    bool entry_has_lines() const;
    // A new entry after a save: the lists and number of the opening, every
    // line box empty.
    void start_next_document();
    // The line being entered starts blank: no job card or item chosen, every
    // line box empty. The screen empties its own boxes of the line too.
    virtual void blank_line_entry();
    // The stored header of the number box was shown (date and party), or
    // none is stored under it: the screen shows what else of it it keeps.
    virtual void header_shown(const std::optional<Row>& /*header*/) {}

    // The item list: emptied, then one item at a time with its unit and note.
    void clear_items();
    void add_item(const QString& name, int id, const QString& unit, const QString& note);
    // The item list holds the item master of the mode again, nothing chosen.
    bool fill_items();

    EnterChain* chain_ = nullptr;

    // Title and header: number and date, party (a store or a supplier, each
    // with its id).
    QLabel* title_ = nullptr;
    QLabel* number_label_ = nullptr;
    QLabel* party_label_ = nullptr;
    Field* number_ = nullptr;
    Field* date_ = nullptr;
    Field* party_ = nullptr;
    // The line being entered: job card, item, quantity, unit, rate, amount,
    // remark, and what is shown of the picked item under it.
    Field* job_card_ = nullptr;
    Field* item_ = nullptr;
    Field* quantity_ = nullptr;
    Field* unit_ = nullptr;
    Field* rate_ = nullptr;
    Field* amount_ = nullptr;
    Field* remark_ = nullptr;
    QLabel* item_note_ = nullptr;
    QPushButton* add_button_ = nullptr;
    Grid* lines_grid_ = nullptr;
    QPushButton* save_button_ = nullptr;
    QPushButton* print_button_ = nullptr;
    QPushButton* exit_button_ = nullptr;

private:
    bool fill_parties();
    void show_item();
    void recalc_amount();
    void add_line();
    // Empties the quantity, unit, rate and remark of the line being typed.
    void clear_line_boxes();
    void save();
    void load_header();
    void delete_line(int row);

    Setup setup_;
    QString master_;
    QString detail_;
    std::optional<DocNumber> doc_;
    QStringList item_units_;
    QStringList item_notes_;
    int shown_number_ = 0;  // the entry on screen (its number)
};

#pragma once
#include "core/app/screen.h"
#include "core/data/doc_number.h"
#include "core/data/doc_save.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DateBox;
class EnterChain;
class Grid;
class ItemCombo;
class QLabel;
class QLineEdit;
class QPushButton;

// What the opening stock and the goods issue screens share: a header of
// number, date and party, lines of item, quantity, unit, rate, amount and
// remark added one at a time, the lines grid with its Delete key, Save and
// Exit. The opener's table pair is kept for as long as the screen is open.
//
// Each screen says what differs in its Setup and in the few steps it
// overrides: the party list, the line columns it stores, how a stored header
// comes back into the boxes, its captions and grid widths.
class StockEntry : public Screen {
    Q_OBJECT
public:
    // What one screen of the pair shows and lists.
    struct Setup {
        QString name;            // the screen's name
        QString design_caption;  // caption when the mode letter names no mode
        QString number_caption;
        QString party_caption;
        QString party_sql;       // id and name of every party listed, in list order
        bool trim_party_names = false;
        bool job_card_shown = false;
        bool width_shown = false;
        QString item_missing_title;
        QList<int> grid_widths;  // twips of columns 0..9; KEEP_WIDTH keeps the grid's own
    };

    bool load() override;
    void activate() override;

    QLabel* toplabel;
    QLabel* Label1;  // over the number and date boxes
    QLineEdit* tno;
    DateBox* tdate;
    QLabel* Label2;
    ItemCombo* Combo1;  // the party: a store or a supplier, each with its id
    QLabel* Label3;
    ItemCombo* cmb_style;  // job card
    QLabel* Label4;
    ItemCombo* cmb_item;
    QLabel* Label5;
    QLineEdit* qty;
    QLabel* Label6;
    QLineEdit* txt_unit;
    QLabel* l_width;  // width of the picked item (opening stock only)
    QLabel* Label7;
    QLineEdit* rate;
    QLabel* Label8;
    QLineEdit* txt_amt;
    QLabel* Label9;
    QLineEdit* txt_remark;
    QPushButton* okk;
    Grid* g;
    QPushButton* Command1;  // "&Save"
    QPushButton* Command4;  // "&Print"
    QPushButton* Command2;  // "E&xit"

    QString master_table() const { return master_; }
    QString detail_table() const { return detail_; }

protected:
    explicit StockEntry(const Setup& setup);

    // The mode letter: the first letter of the header table, upper-cased.
    QChar mode_letter() const;
    // Whether the opener's tables are ones this screen writes.
    virtual bool tables_fit() const = 0;
    // The caption of the mode; empty keeps the design caption.
    virtual QString mode_caption() const = 0;
    // Whether the party box holds something the header can be saved with.
    virtual bool party_valid() { return true; }
    // Columns of a line beyond item, unit, qty, rate, amt and remark.
    virtual Columns more_line_columns() = 0;
    // Puts the stored header back into the party box.
    virtual void show_header_party(const Row& header) = 0;

    int number() const;
    void fill_lines();

    EnterChain* chain;

private:
    void load_lists();
    bool fill_parties();
    bool fill_job_cards();
    bool fill_items();
    void show_item();
    void recalc_amount();
    int save_header(const Columns& line = {});
    void add_line();
    void save();
    void load_header();
    void delete_line(int row);

    Setup setup_;
    QString master_;
    QString detail_;
    std::optional<DocNumber> doc_;
    QStringList item_units_;
    QStringList item_widths_;
};

#pragma once
#include "core/app/screen.h"
#include "core/data/db.h"
#include "core/data/decimal.h"
#include "core/data/doc_save.h"

#include "core/kit/refusals.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

class DocNumber;
class EnterChain;
class Field;
class Grid;
class QLabel;
class QPushButton;

// The material issue screen: fabric and trims of a job card's bill of
// material handed to a job worker, each line measured against the item's need
// (consumption per piece times the pieces of the chosen order line) and what
// was issued so far. cut_iss and emb_cut_iss are its two variants.
//
// Running issue: a job card keeps adding its lines to the issue that holds its
// latest line, as long as that issue went to the chosen worker; choosing the
// job card moves the number box (with the issue's date and worker) there, and
// another worker starts a new issue. An issue number typed into the number box
// shows that issue and stays on it; an emptied number box starts a new issue.
// Save keeps the saved issue on screen, so Print prints what the screen shows.
class material_issue : public Screen {
    Q_OBJECT
public:
    // What differs between the variants.
    struct Variant {
        QString screen;        // "cut_iss"
        QString header_table;  // the pair used when the opener hands over no issue tables
        QString line_table;
        QString caption;       // window caption and title label
        int worker_group;      // supplier group of its job workers
        QString ref_caption;   // label over the number and date boxes
        bool embroidery;       // delivery date, the longer Enter chain, number first in the band
    };

    explicit material_issue(const Variant& variant);
    ~material_issue() override;

    bool load() override;
    void activate() override;

    const QString& header_table() const { return header_table_; }
    const QString& line_table() const { return line_table_; }

private:
    QWidget* header_band();
    QWidget* line_entry();
    void build_enter_chain();

    void reset_issue_screen();
    void job_card_or_type_left(bool picked);
    void fill_issue_items(bool list_job_card);
    QString line_unit() const;
    void show_item_balance();
    void refresh_item_balance();
    void recalc_amount_and_balance();

    void fill_lines_by_job_card();
    void leave_issue_of_other_worker();
    void show_lines(const Rows& lines);
    void load_issue_by_number();
    void clear_line_boxes();
    void show_issue_header(const Row& header);
    void start_new_issue();
    void give_way_to_new_issue();

    bool header_date_valid();
    std::optional<Refusal> unchosen_refusal() const;
    bool save_issue_header();
    void add_line();
    void save();
    void delete_line(int row);
    void print_issue_challan();

    void show_job_cards(const Rows& rows);
    void list_all_job_cards();
    int job_card_entry(const QString& job_card);

    int number() const;
    Columns header_columns() const;
    Decimal chosen_pieces() const;
    Decimal pieces_of(const QString& job_card) const;

    // Title and header band: number and date, job worker, job card, type.
    QLabel* title_ = nullptr;
    Field* number_ = nullptr;
    Field* date_ = nullptr;
    Field* worker_ = nullptr;
    Field* job_card_ = nullptr;
    Field* type_ = nullptr;  // fabric or trims: the items listed, stored nowhere
    // The line: item with its need (consumption X pieces) and balance,
    // quantity, unit, rate, amount, delivery date (embroidery), remark.
    Field* item_ = nullptr;
    QLabel* need_label_ = nullptr;
    QLabel* need_detail_label_ = nullptr;
    Field* quantity_ = nullptr;
    Field* unit_ = nullptr;
    QLabel* balance_label_ = nullptr;
    Field* rate_ = nullptr;
    Field* amount_ = nullptr;
    Field* delivery_date_ = nullptr;
    Field* remark_ = nullptr;
    QPushButton* add_button_ = nullptr;
    Grid* lines_grid_ = nullptr;
    QPushButton* save_button_ = nullptr;
    QPushButton* print_button_ = nullptr;
    QPushButton* exit_button_ = nullptr;

    Variant variant_;
    QString header_table_;
    QString line_table_;
    std::unique_ptr<DocNumber> doc_;
    EnterChain* chain_ = nullptr;

    QList<Decimal> job_pieces_;       // pieces of each job card entry's order line
    bool all_job_cards_ = false;      // whether the job card list holds every job card
    // The date the user last typed or picked into the date box (today until
    // then): a new issue is dated with it, never with a stored issue's date.
    QString user_date_;
    QList<Decimal> item_consumption_;  // consumption per piece of each item entry
    QStringList item_units_;           // unit of each item entry
    Decimal item_balance_;             // need less issued so far of the chosen item
    int listed_job_ = -1;             // job card entry and type of the last item listing
    int listed_type_ = -1;
};

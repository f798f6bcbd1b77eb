#pragma once
#include "core/app/screen.h"
#include "core/data/db.h"
#include "core/data/doc_number.h"
#include "core/data/doc_save.h"
#include "packing/packing_figures.h"
#include "packing/packing_lookup_store.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

class EnterChain;
class Field;
class Grid;
class ItemCombo;
class JobCardPicker;
class QGroupBox;
class QLabel;
class QPushButton;
class SizeRow;

// What both packing list screens have alike: the header (top band and bottom
// band, the same tables and number sequence), the job card and party lists,
// the header save and the staging for the prints. A screen builds its own
// line entry frame and grid and says how its lines are added, shown and
// deleted; `style` is the style its lists are saved with.
class PackingListScreen : public Screen {
    Q_OBJECT
public:
    void activate() override;

    // Top band
    QLabel* title_label;
    QLabel* number_caption;
    QLabel* job_card_caption;
    QLabel* bill_to_caption;
    QLabel* ship_to_caption;
    QLabel* buyer_ref_caption;
    QPushButton* show_button;

    // Line entry frame: what both screens' frames show
    QGroupBox* style_frame;
    QList<QLabel*> ordered_labels_;  // ord_0 .. ord_7, the ordered pieces XS .. FS
    QList<QLabel*> left_labels_;     // left_0 .. left_7, what is left to pack of the colour's order line
    QLabel* empty_weight_label_;     // the job card's empty carton weight
    QPushButton* add_button;         // "&Add"

    Grid* lines_grid_;

    QPushButton* save_button;
    QPushButton* print_button;  // the first print button
    QPushButton* exit_button;

protected:
    // `missing_parties` is the message (text, title) shown when the chosen
    // job card has no despatch parties.
    PackingListScreen(const QString& name, int style, bool bom_style_detail,
                      QPair<QString, QString> missing_parties);

    // The title band and the header rows.
    QWidget* build_top_band();
    // The transport, invoice and dispatch boxes, then the buttons: Save, the
    // print buttons (name, caption) in order, Exit. `invoice_prefix`, when
    // given, stands before the invoice number box.
    QWidget* build_bottom_band(const QList<QPair<QString, QString>>& prints, QLabel* invoice_prefix = nullptr);
    // The size boxes s1_0 .. s1_11 (8 to 11 hidden) with their total box.
    SizeRow* make_size_boxes(const QString& total_name);
    // The line's style and colour lists (cmb_style, cmb_color), shut until a
    // job card is chosen, kept as style_ and colour_.
    void make_style_lists();
    // The ordered pieces per size, ord_0 .. ord_7, added to `row`.
    void add_ordered_boxes(QLayout* row);
    // What is left to pack per size, left_0 .. left_7, added to `row`.
    void add_left_boxes(QLayout* row);
    // The job card picker, the header's Enter chain (returned, for the
    // screen's own controls) and the events both screens handle alike.
    EnterChain* connect_common_events();

    // Hooks of the common events.
    virtual void refresh_packing_grid() = 0;
    virtual void leave_job_card() = 0;
    virtual void leave_ship_to() = 0;
    virtual void add_line() = 0;
    virtual void delete_line(int row) = 0;
    // Saves the header of the list on screen, which stays on screen under the
    // number it was saved as; false when a check refuses.
    virtual bool store_list() = 0;
    // The next list, blank; with `keep_carry_overs` it keeps the values named
    // in the carry-overs.
    virtual void start_new_list(bool keep_carry_overs) = 0;

    // The job card lists hold the placeholder only (the colour list too): the
    // whole lists are read when the user comes to the job card or style list.
    void load_bom_lists();
    // Reads the whole job card lists, once; the chosen job card stays chosen.
    void list_all_job_cards();
    // Chooses a job card, reading its row into the lists when they do not
    // hold it yet; false when it has none.
    bool choose_job_card(const QString& job_card);
    void offer_every_colour();
    // Both party lists hold the despatch parties of the chosen job card, and
    // choose the parties of the list last loaded when they are among them.
    void load_job_parties();
    void show_order_quantities();
    // The PO shown is the order chosen: its ordered pieces and the job card's
    // colours on it.
    void order_chosen();
    void show_ship_to_dc();
    // Colours, average and empty carton weight of the chosen job card; `colour`
    // is kept chosen. Returns the job card's row.
    const Row& show_bom_weights(const QString& colour = {});
    // The PO list of the bill-to party: its PO numbers (of `job_card` only,
    // unless nullopt), the PO chosen before kept when it is among them, else
    // none; no PO hides the entry frame.
    void offer_party_orders(const std::optional<QString>& job_card);
    // An empty size row, today's date and the next number.
    void propose_new_list();

    int shown_number() const;
    // The number a save stores the list under: the one shown, else the next.
    int list_number() const;
    Columns header_columns() const;
    // The style and the colour of the line entered, as a line stores them.
    Columns line_style_columns() const;
    // False after telling the user when `header` is a list of the other style.
    bool of_this_style(const Row& header) const;
    // The saved header into the fields, its parties chosen; the party lists
    // are filled from the job card first when `refill_parties`, else they
    // hold the stored parties alone.
    void show_header(const Row& header, bool refill_parties);
    void show_blank_header();
    // Empties the header boxes and the entry frame for a new list, today's
    // date in the date box; with `keep_carry_overs` the values named in the
    // carry-overs (the parties, the PO, the ASN, the DC) stay.
    void clear_list_fields(bool keep_carry_overs);
    // The entry frame hidden and empty, with the screen's own boxes.
    void clear_entry_frame();
    virtual void clear_own_entry_boxes() = 0;
    // Another list opened: nothing of the entry frame of the one shown before.
    void open_list_shown();
    // Whether the list shown is this screen's own with a line stored: a list
    // is stored only with its lines, so a Save (or a print) of one without
    // is refused (header_alone_refused), told, naming the job card list.
    bool list_holds_lines();
    void select_party(ItemCombo* list, int id, const QString& text);
    // The checks of every header save (packing_header_acceptable) on the
    // header shown; false after telling the user.
    bool header_acceptable() const;
    // "Invoice no is Blank" when the invoice number is empty.
    bool invoice_number_given() const;
    // The header save itself, with `also` run in its transaction. A save that
    // moves a stored list to another ship-to party or buyer PO holds its
    // lines to that order: refused (told, nothing stored) when they pack a
    // size beyond what it leaves.
    bool store_header(const std::function<void(const NumberClaim&)>& also = {});
    // The Add: the header and `line` of the job card, colour, PO and ship-to
    // party shown, stored in one transaction with the list's carton count;
    // refused (told, nothing stored) when the line packs a size beyond its
    // order line or beyond what the order sends the ship-to party (`packs`:
    // the line's pieces of each size).
    // Returns the number the list was saved under, 0 when nothing was stored.
    int store_line(int number, const Columns& line, const SizePieces& packs);
    // Whether saving the header on screen under `number` moves a stored list
    // to another ship-to party or buyer PO (read before the save).
    bool moves_list(int number) const;
    // Saves the header and starts a new list, which keeps the carry-overs
    // only after a list this screen made (saved as new in this run); a
    // refused check changes nothing.
    bool save();
    // The entry frame, the next carton number in the (first) carton box.
    void show_entry_frame();
    // Saves the list and stages it as stored, the list staying on screen;
    // false (nothing staged) when no ship-to party is chosen or the Save
    // refuses.
    bool stage_list(bool with_article_codes);

    DocNumber doc_;
    JobCardPicker* picker_ = nullptr;
    Rows bom_;  // the job card list's rows; position 0 is the placeholder
    bool all_job_cards_ = false;  // whether bom_ holds every job card
    QList<QPushButton*> print_buttons_;  // print_button first
    // Top band
    Field* number_ = nullptr;     // "Packing List No"
    Field* date_ = nullptr;
    Field* job_card_ = nullptr;
    Field* bill_to_ = nullptr;
    Field* ship_to_ = nullptr;
    Field* buyer_ref_ = nullptr;  // the buyer's PO number
    // Line entry frame: the boxes both screens' frames hold, each declared by
    // the screen with the buttons that store it (the style and colour lists
    // by make_style_lists)
    Field* carton_from_ = nullptr;  // the (first) carton number of a line
    Field* carton_size_ = nullptr;  // the line's carton size
    Field* style_ = nullptr;        // the line's style (pack_det.sku)
    Field* colour_ = nullptr;       // the line's colour (pack_det.color)
    Field* average_weight_ = nullptr;
    Field* net_weight_ = nullptr;
    Field* gross_weight_ = nullptr;
    SizeRow* sizes_ = nullptr;  // s1_0 .. s1_11 (8 to 11 hidden)
    // Bottom band
    Field* transport_ = nullptr;
    Field* terms_ = nullptr;
    Field* destination_ = nullptr;
    Field* source_ = nullptr;
    Field* cartons_ = nullptr;       // "No of Cartons"
    Field* cartons_size_ = nullptr;  // "Cartons Size"
    Field* invoice_no_ = nullptr;
    Field* invoice_date_ = nullptr;
    Field* pack_format_ = nullptr;
    Field* asn_ = nullptr;
    Field* dc_code_ = nullptr;
    Field* dc_name_ = nullptr;
    QList<Field*> kept_empty_;  // the PO, completion and expiry dates, hidden
    Decimal empty_carton_wt_;  // of the chosen job card, as empty_weight_label_ shows it
    int saved_tran_no_ = 0;  // the number the last Save stored the list under
    int saved_party_id_ = 0;
    int saved_ship_id_ = 0;
    QString order_shown_;  // the PO whose pieces and colours the screen shows

private:
    const int list_style_;  // 1: single cartons, 2: carton ranges
    const bool bom_style_detail_;
    const QPair<QString, QString> missing_parties_;
};

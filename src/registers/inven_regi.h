#pragma once
#include "core/app/screen.h"
#include "registers/inven_regi_store.h"

#include <QString>

#include <optional>

class Field;
class RegisterScreen;

// "Inventory Register": one register for every document kept as a header table
// and a line table (orders, receipts, opening stock, material issues, packing
// lists, invoices). The opener names the two tables (the hidden boxes
// txt_master, txt_detail) and the title (the band Label1); the screen lists
// that pair's documents by party and job card in one of five orders, exports
// the list, and deletes a whole document (header and lines) with the Delete
// key behind the register delete password of connection.ini.
class inven_regi : public Screen {
    Q_OBJECT
public:
    inven_regi();

    bool load() override;
    void activate() override;

    RegisterScreen* view() const { return view_; }

private:
    // The "&Show" button: lists the documents of the two tables as chosen.
    void show_register();
    void fill_job_list();
    void fill_party_list();
    void delete_document(int row);

    RegisterScreen* view_;
    Field* party_;
    Field* job_card_;
    Field* sort_;
    // The tables of the last Show: Delete works on these.
    std::optional<RegisterTables> shown_;
};

// The order dashboard's drill-down into the register: the "Despatch" column
// opens the packing list register and the "Inv" column the invoice register,
// both listing job card `track_code` at once. Sets the drill-down flag, the job
// card and the goods received note flag (false) first, then the title and the
// two tables, and shows the register. nullptr for another column.
Screen* open_register_for_job_card(const QString& dashboard_column, const QString& track_code);

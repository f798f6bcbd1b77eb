#pragma once
#include "masters/master_screen.h"

class ItemCombo;

// The time-and-action steps of each main buyer, kept in sequence.
class tna : public MasterScreen {
    Q_OBJECT
public:
    tna();
    bool load() override;

    ItemCombo* Combo1;
    QLineEdit* days;
    QLineEdit* duration;
    QLineEdit* seq;

protected:
    QString list_table() const override;
    void fill_list() override;  // fill_tna_steps
    void add_record() override;
    int update_record(int id) override;  // update_tna_step
    void load_record(int row) override;
    void clear_after_update() override;
};

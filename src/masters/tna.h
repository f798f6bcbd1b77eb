#pragma once
#include "masters/master_screen.h"

// The time-and-action steps of each main buyer, kept in sequence.
class tna : public MasterScreen {
    Q_OBJECT
public:
    tna();
    bool load() override;

protected:
    QString list_table() const override;
    void fill_list() override;  // fill_tna_steps
    void add_record() override;
    int update_record(int id) override;  // update_tna_step
    void load_record(const Row& record) override;
    void clear_after_update() override;

private:
    // The code of the picked document group; empty for none.
    QString chosen_group_code() const;

    Field* buyer_ = nullptr;
    Field* days_ = nullptr;
    Field* duration_ = nullptr;
    Field* seq_ = nullptr;
    // "Document Group": the quality document group whose newest document of a
    // job card gives the step's status in the look-ahead; picked from
    // doc_group, its code stored in tna.type. The first entry is no group.
    Field* group_ = nullptr;
};

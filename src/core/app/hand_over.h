#pragma once
#include <QString>

// What an opener hands the screen it opens: the screen's job, typed. A menu
// row carries one (src/screens/menu_rows.cpp), and a screen that opens another
// fills one; the host gives it to the screen before its load and again each
// time an opener shows it (Screen::hand_over). A screen reads its own set,
// never another screen's controls nor a value its opener left somewhere else.
// Members keep the names the system gives these values; what a screen does
// not use stays at its start value.
struct HandOver {
    // The mode the host compares: a generic screen open in one mode and opened
    // in another is closed and loaded afresh (screen_host.h). Empty for
    // screens with one mode.
    QString mode = {};
    // The caption the screen shows for this job (its title band or window title).
    QString title = {};
    // A document screen's kind of document and its header and line tables.
    QString doc_mode = {};
    QString master_table = {};
    QString detail_table = {};
    // A production screen's stage, and the stage whose balance feeds its
    // pending figures (empty for none).
    QString stage = {};
    QString prev_stage = {};
    // A drill-down opens the screen for one job card.
    QString track_code = {};
    bool drilldown = false;
    // The name master's table and caption.
    QString name_table = {};
    QString name_caption = {};
    // A party form opened for one party (0: none) in a form mode ("N" new).
    int party_id = 0;
    QString party_form_mode = {};
    // A pending report's receipt tables.
    QString pending_rec_master = {};
    QString pending_rec_detail = {};
    // The invoice register run as the goods received register.
    bool register_grn = false;
    // The trims receipt run as the miscellaneous inward.
    bool misc_inward = false;
    // The quality documents' group.
    QString doc_type = {};
    // The stock summary opened from its menu command.
    bool stock_summary_flag = false;

    bool operator==(const HandOver&) const = default;
};

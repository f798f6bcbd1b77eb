#pragma once
#include <QString>

#include <vector>

// The production stages of the shop floor, one row each: the table a stage's
// rows live in and everything the program says or does about the stage — its
// commands on the menu, the stage before it, the cloth issued to it, its
// register, its column on the order status, its lines in the job card
// summary, what maintenance rewrites, the login that starts on it. Menus,
// openers, the summary, the status, maintenance and the sample year all read
// this table; a new stage is one more row here (and one CREATE TABLE ... LIKE
// line in schema/production.sql).
//
// A stage is named by its table, in any letter case, as the schema spells it.

// A command of the menu: its object name and caption.
struct StageCommand {
    const char* name = nullptr;  // nullptr: no command
    const char* caption = "";
};

// What the sample year (src/tools) puts in a stage: lots passed along the
// main stages, job work of two job types, embroidery received, samples
// issued and received, rejections received.
enum class SampleRows { Lots, JobWork, Embroidery, Samples, Rejections };

struct ProductionStage {
    const char* table;

    // Production Process: the command that opens the stage screen
    // (prod_process), or a hidden row where the stage has no screen.
    StageCommand entry;
    bool entry_hidden = false;
    const char* title = "";       // the title (`toplabel`) that command hands the screen
    const char* prev_stage = "";  // the stage whose balance feeds the pending figures ("" none)
    bool separator_after = false;

    // The cloth issued to the stage, with its own command just before the
    // stage's (screen and its header and line tables); none where no cloth is issued.
    StageCommand cloth_entry;
    const char* cloth_screen = nullptr;
    const char* cloth_master = nullptr;
    const char* cloth_detail = nullptr;

    // Inventory Reports: the stage register (prod_register).
    StageCommand register_entry;
    bool register_clears_job_card = false;

    // The order status column that shows whether a job card has pieces in the
    // stage (0: none), its caption, and the title and previous stage the stage
    // screen opens with from a cell of it ("" none).
    int status_column = 0;
    const char* status_caption = nullptr;
    const char* drill_title = nullptr;
    const char* drill_prev_stage = "";

    // The job card summary: the stage's place among its stages (0: not
    // shown), its heading and the label of its received pieces; with a
    // rejected label, the rejected pieces are a line of their own. The message
    // shown when the job card has no received pieces here (nullptr: none).
    int summary_place = 0;
    const char* summary_heading = nullptr;
    const char* summary_label = nullptr;
    const char* summary_rejected = nullptr;
    const char* summary_missing = nullptr;

    // Rows carry a job type and the lists are per job type.
    bool job_types = false;
    // The in-house checking stage: its challans are checking challans.
    bool checking_challans = false;
    // "Update Date" rewrites the dates of its rows.
    bool dates_rewritten = false;

    // The login that opens on this stage, with the screen's title (nullptr: none).
    const char* start_user = nullptr;
    const char* start_title = nullptr;

    SampleRows sample_rows = SampleRows::Lots;
};

// Every stage, in the order of the menu.
const std::vector<ProductionStage>& production_stages();

// The stage named (its table in any letter case, blanks around it ignored);
// nullptr for a name that is no stage.
const ProductionStage* production_stage(const QString& name);

// The five main stages in the order pieces pass through them: the stage no
// other stage follows first is the start, then each stage whose previous
// stage is the one before.
std::vector<const ProductionStage*> stage_chain();

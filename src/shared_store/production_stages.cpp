/*
 * Keeps the one table of production stages and answers two questions over it: which row a stage
 * name means, and the order pieces pass through the main stages. The table is built once and never
 * changes, so the pointers that production_stage and stage_chain hand out stay valid for the whole
 * run. Both lookups compare a stage's table name without letter case, and stage_chain follows each
 * row's prev_stage to the row it names.
 */
#include "shared_store/production_stages.h"

const std::vector<ProductionStage>& production_stages()
{
    // Built on the first call and kept for the run. The fields of each row are given by name and
    // must follow the order ProductionStage declares them in, or the initializer does not compile.
    // Fields left out take their defaults, which the header reads as none or not shown, so a row
    // such as sample sets no title, register or summary place.
    static const std::vector<ProductionStage> stages = {
        {
            .table = "cutting",
            .entry = {"mnucutting", "Cutting Receive"},
            .title = "Cutting",
            .separator_after = true,
            .cloth_entry = {"mnucutiss", "Cutting Issue(Fabric & Trims)"},
            .cloth_screen = "cut_iss",
            .cloth_master = "cut_iss_master",
            .cloth_detail = "cut_iss_det",
            .register_entry = {"mnucutreginew", "Cutting Register"},
            .status_column = 29,
            .status_caption = "Cutting",
            .drill_title = "Cutting",
            .summary_place = 1,
            .summary_heading = "Cutting",
            .summary_label = "Cutting",
            .summary_rejected = "Rejected",
            .summary_missing = "No Cutting found",
            .dates_rewritten = true,
            .start_user = "CUT",
            .start_title = "Cutting",
        },
        {
            .table = "stich",
            .entry = {"mnustich", "Stitching Issue && Receive"},
            .title = "STITCHING",
            .prev_stage = "cutting",
            .separator_after = true,
            .register_entry = {"mnustichregi", "Stitch Register"},
            .register_clears_job_card = true,
            .status_column = 30,
            .status_caption = "Stich",
            .drill_title = "stich",
            .drill_prev_stage = "cutting",
            .summary_place = 2,
            .summary_heading = "Stitching",
            .summary_label = "Stitched",
            .summary_rejected = "Rejected",
            .dates_rewritten = true,
            .start_user = "STICH",
            .start_title = "Stiching",
        },
        {
            .table = "checking",
            .entry = {"mnu_qual", "Quality Issue && Receive"},
            .title = "Quality Checking",
            .prev_stage = "stich",
            .separator_after = true,
            .register_entry = {"mnucheckingregi", "Checking Register"},
            .register_clears_job_card = true,
            .summary_place = 5,
            .summary_heading = "Checking",
            .summary_label = "Checking",
            .checking_challans = true,
            .dates_rewritten = true,
        },
        {
            .table = "press",
            .entry = {"mnupress", "Press Issue && Receive"},
            .title = "Ironing or Pressing",
            .prev_stage = "checking",
            .register_entry = {"mnuoack", "Press Register"},
            .summary_place = 4,
            .summary_heading = "Ironing",
            .summary_label = "Press",
            .dates_rewritten = true,
        },
        {
            .table = "packing",
            .entry = {"mnufinalpack", "Final Packing  Issue && Receive"},
            .title = "Final Packing",
            .prev_stage = "press",
            .register_entry = {"mnupackregister", "Packing Register"},
            .register_clears_job_card = true,
            .status_column = 33,
            .status_caption = "Final Chk",
            .drill_title = "Final Checking/Packing",
            .drill_prev_stage = "stich",
            .summary_place = 6,
            .summary_heading = "Final Check",
            .summary_label = "Checking",
        },
        {
            .table = "sample",
            .entry = {"mnusampledd", "Sample Issue && Receive"},
            .entry_hidden = true,
            .sample_rows = SampleRows::Samples,
        },
        {
            .table = "Rejection",
            .entry = {"mnurej", "Rejection"},
            .entry_hidden = true,
            .sample_rows = SampleRows::Rejections,
        },
        {
            .table = "job",
            .entry = {"mnujobiss", "Job Work Issue"},
            .title = "Job Work Issue",
            .separator_after = true,
            .register_entry = {"mnujobregi", "Job Work Issue Register"},
            .status_column = 31,
            .status_caption = "Job Work",
            .drill_title = "Job Work",
            .drill_prev_stage = "stich",
            .summary_place = 3,
            .summary_heading = "Job Work",
            .summary_rejected = "Rejected",
            .job_types = true,
            .sample_rows = SampleRows::JobWork,
        },
        {
            .table = "EMBROIDERY",
            .entry = {"mnuebrec", "Emboidery WoprkReceived"},
            .title = "EMBROIDERY",
            .separator_after = true,
            .cloth_entry = {"mnuembspecial", "Job Work Cloth Iss(Emboidery Special)"},
            .cloth_screen = "emb_cut_iss",
            .cloth_master = "emb_iss_master",
            .cloth_detail = "emb_iss_det",
            .register_entry = {"mnuempre", "EMBROIDERY  Register"},
            .register_clears_job_card = true,
            .sample_rows = SampleRows::Embroidery,
        },
    };
    return stages;
}

const ProductionStage* production_stage(const QString& name)
{
    // The name is trimmed and compared without case, so " Stich " finds the stich row. The first
    // matching row wins, and a blank name matches none, since every row has a table.
    for (const ProductionStage& s : production_stages())
        if (name.trimmed().compare(s.table, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

std::vector<const ProductionStage*> stage_chain()
{
    std::vector<const ProductionStage*> chain;
    // The first row, in table order, whose prev_stage names s. The cast gives both returns one
    // pointer type, which the lambda's deduced return type needs.
    auto followed = [](const ProductionStage& s) {
        for (const ProductionStage& next : production_stages())
            if (QString(next.prev_stage).compare(s.table, Qt::CaseInsensitive) == 0)
                return &next;
        return static_cast<const ProductionStage*>(nullptr);
    };
    // The start is the first row that has no previous stage but is named as the previous stage of
    // some row: cutting. Rows like job or sample have no previous stage either, but nothing
    // follows them, so they are passed over.
    for (const ProductionStage& s : production_stages())
        if (QString(s.prev_stage).isEmpty() && followed(s)) {
            // Walks cutting, stich, checking, press, packing and stops at packing, which no row
            // names. The walk ends only at such a row, so prev_stage links must not form a loop.
            // The break keeps to one chain even if another start existed.
            for (const ProductionStage* at = &s; at; at = followed(*at))
                chain.push_back(at);
            break;
        }
    return chain;
}

// The sample year's production: each job card through cutting, stitching,
// checking, pressing and packing in lots, job work, embroidery, samples and
// rejections.

#include "shared_store/production_stages.h"
#include "tools/year_parts.h"

namespace sample_year {

namespace {

// ---------------------------------------------------------------- production stages

class StageTable {
public:
    explicit StageTable(const QString& table)
        : loader_(table, {"sku", "track_code", "xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs", "tot_pc", "date",
                          "challan_no", "party", "party_id", "mode", "rate", "amt", "remark", "rej", "bill_no",
                          "type", "type_id"})
    {
    }
    // One issue or receive row; the job card's balance follows from them.
    void move(const Style& s, char mode, const Sizes& q, int day, const Party& p, const Decimal& rate, int rej = 0,
              const QString& type = {}, int type_id = 0)
    {
        ++challan_;
        const int pieces = total(q);
        const QString bill = mode == 'R' && challan_ % 3 == 0 ? QString("B-%1 dt %2").arg(challan_).arg(day_text(day + 3))
                                                              : QString();
        loader_.add({s.name, s.job_card, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], pieces, day_text(day),
                     QString::number(challan_), p.name, p.id, QString(QChar(mode)), mode == 'R' ? rate : Decimal(),
                     mode == 'R' ? (rate * Decimal(pieces)).rounded(2) : Decimal(), "", rej, bill, type, type_id});
        for (int z = 0; z < SIZES; ++z)
            balance_[size_t(z)] += (mode == 'I' ? 1 : -1) * q[size_t(z)];
        last_day_ = day;
        last_party_ = p;
    }
    // The job card's balance row (issued less received), once after its rows.
    void close(const Style& s)
    {
        const Sizes& b = balance_;
        loader_.add({"", s.job_card, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], total(b), day_text(last_day_),
                     "", last_party_.name, last_party_.id, "B", 0, 0, "", 0, "", "", 0});
        balance_ = {};
    }
    int finish() { return loader_.finish(); }

private:
    Loader loader_;
    Sizes balance_{};
    int challan_ = 0;
    int last_day_ = 0;
    Party last_party_{0, "", ""};
};

// The day a job card's cutting starts: two weeks after its first order, and
// the day after its last material issue.
int production_day(const Style& s)
{
    return std::max(s.start_day + 15, s.materials_day + 1);
}

Sizes lot_of(const Sizes& pieces, int lot, int lots)
{
    Sizes q{};
    for (int z = 0; z < SIZES; ++z) {
        const int base = pieces[size_t(z)] / lots;
        q[size_t(z)] = lot == lots - 1 ? pieces[size_t(z)] - base * (lots - 1) : base;
    }
    return q;
}

// The five main stages, lot by lot.
void fill_main_stages(Year& y, const Say& say)
{
    const int lots = y.size.lots;
    // The five main stages, one table (one transaction) at a time: cutting
    // only receives; each later stage issues what the one before received and
    // receives it back, less a piece or two found faulty at checking.
    const std::vector<const ProductionStage*> main_stages = stage_chain();
    const int groups[] = {4, 5, 8, 8, 8};
    // What the stage before gave back, by job card and lot: what the next one issues.
    std::vector<std::vector<Sizes>> returned(y.styles.size(), std::vector<Sizes>(size_t(lots)));
    for (int st = 0; st < int(main_stages.size()); ++st) {
        StageTable t(main_stages[size_t(st)]->table);
        for (size_t i = 0; i < y.styles.size(); ++i) {
            const Style& s = y.styles[i];
            const Party& p = supplier_of(y, groups[st], int(i));
            const int rate_of_stage[] = {0, 1, 2, 2, 3};
            const Decimal& rate = s.rates[rate_of_stage[st]];
            for (int lot = 0; lot < lots; ++lot) {
                const Sizes q = st == 0 ? lot_of(s.pieces, lot, lots) : returned[i][size_t(lot)];
                const int day = production_day(s) + st * 4 + lot;
                if (st > 0)
                    t.move(s, 'I', q, day, p, rate);
                Sizes back = q;
                if (st == 2 && lot % 4 == 1)
                    for (int& v : back)
                        v = v > 20 ? v - 1 : v;
                t.move(s, 'R', back, day + 2, p, rate);
                returned[i][size_t(lot)] = back;
                if (st == int(main_stages.size()) - 1) {
                    Style& done = y.styles[i];
                    for (int z = 0; z < SIZES; ++z)
                        done.finished[size_t(z)] += back[size_t(z)];
                    done.finished_day = std::max(done.finished_day, day + 2);
                }
            }
            t.close(s);
        }
        say(QString("%1: %2 rows").arg(main_stages[size_t(st)]->table).arg(t.finish()));
    }
}

// Job work, embroidery, samples and rejections beside the main stages: job
// work on every second job card, embroidery on every fourth, samples and
// rejections on every tenth.
void fill_job_work(StageTable& t, Year& y)
{
    for (size_t i = 0; i < y.styles.size(); i += 2) {
        const Style& s = y.styles[i];
        // Its button holes (the kind the job work screens list first) and
        // one other kind of job work of its own.
        const int holes = int(std::find(JOB_TYPES.begin(), JOB_TYPES.end(), "Button Holing") - JOB_TYPES.begin());
        int own = int(i / 2) % int(JOB_TYPES.size() - 1);
        own += own >= holes ? 1 : 0;
        for (int type : {holes, own}) {
            const Party& p = supplier_of(y, type == 1 ? 6 : 7, int(i));
            for (int lot = 0; lot < 4; ++lot) {
                const Sizes q = lot_of(s.pieces, lot, 4);
                t.move(s, 'I', q, production_day(s) + 2 + lot, p, 0, 0, JOB_TYPES[size_t(type)], type + 1);
                t.move(s, 'R', q, production_day(s) + 4 + lot, p, figure("1.5"), 0, JOB_TYPES[size_t(type)], type + 1);
            }
        }
        t.close(s);
    }
}

void fill_embroidery(StageTable& t, Year& y)
{
    for (size_t i = 1; i < y.styles.size(); i += 4) {
        const Style& s = y.styles[i];
        const Party& p = supplier_of(y, 6, int(i));
        for (int lot = 0; lot < 4; ++lot)
            t.move(s, 'R', lot_of(s.pieces, lot, 4), production_day(s) + 3 + lot, p, figure("4.5"));
        t.close(s);
    }
}

void fill_samples(StageTable& t, Year& y)
{
    for (size_t i = 3; i < y.styles.size(); i += 10) {
        const Style& s = y.styles[i];
        const Party& p = supplier_of(y, 8, int(i));
        Sizes q{};
        for (int z = 0; z < SIZES; ++z)
            q[size_t(z)] = s.ratio[size_t(z)] ? 2 : 0;
        for (int k = 0; k < 2; ++k) {
            t.move(s, 'I', q, s.start_day + 5 + k * 10, p, 0);
            t.move(s, 'R', q, s.start_day + 8 + k * 10, p, 0);
        }
        t.close(s);
    }
}

void fill_rejections(StageTable& t, Year& y)
{
    for (size_t i = 5; i < y.styles.size(); i += 10) {
        const Style& s = y.styles[i];
        const Party& p = supplier_of(y, 8, int(i));
        Sizes q{};
        for (int z = 0; z < SIZES; ++z)
            q[size_t(z)] = s.ratio[size_t(z)] ? 1 : 0;
        t.move(s, 'R', q, production_day(s) + 12, p, 0, 1);
        t.move(s, 'R', q, production_day(s) + 16, p, 0, 1);
        t.close(s);
    }
}

void fill_side_stages(Year& y, const Say& say)
{
    for (const ProductionStage& stage : production_stages()) {
        if (stage.sample_rows == SampleRows::Lots)
            continue;
        StageTable t(stage.table);
        switch (stage.sample_rows) {
        case SampleRows::JobWork: fill_job_work(t, y); break;
        case SampleRows::Embroidery: fill_embroidery(t, y); break;
        case SampleRows::Samples: fill_samples(t, y); break;
        case SampleRows::Rejections: fill_rejections(t, y); break;
        case SampleRows::Lots: break;
        }
        say(QString("%1: %2 rows").arg(stage.table).arg(t.finish()));
    }
}

} // namespace

void fill_stages(Year& y, const Say& say)
{
    fill_main_stages(y, say);
    fill_side_stages(y, say);
}

} // namespace sample_year

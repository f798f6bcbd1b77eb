#pragma once
// Shared fixture of the quality document tests: the document groups from the
// schema, a document store under the test drives with its group folders, a
// recorded desktop opener, order lines for job cards, and files to choose.

#include "core/app/globals.h"
#include "core/data/paths.h"
#include "core/app/screen_host.h"
#include "core/kit/carry_overs.h"
#include "core/kit/default_choices.h"
#include "core/kit/date_box.h"
#include "orders/order_fixture.h"
#include "quality/doc_store.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>

namespace quality_test {

using namespace order_test;

// What a record's panel shows after its Save, as "name = text": every text
// box and list of `panel` that shows something, but the lists that open on
// an entry of their own (the kit's table of default choices). `kept` tells
// whether the boxes the kit's table of carry-overs keeps for the next record
// are given, or the others.
inline QStringList shown_after_save(QWidget* panel, bool kept)
{
    QStringList out;
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        QString text;
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            if (default_choice_of(list))
                continue;
            text = list->currentText();
        } else if (auto* box = qobject_cast<QLineEdit*>(w); box && !qobject_cast<QComboBox*>(w->parentWidget())) {
            text = box->text();
        } else {
            continue;
        }
        if (!text.isEmpty() && (carry_over_of(w) != nullptr) == kept)
            out << w->objectName() + " = " + text;
    }
    out.sort();
    return out;
}

struct QualityTest : ErpTest {
    void SetUp() override
    {
        ErpTest::SetUp();
        load_schema();  // puts back the document groups the schema supplies
        // Style pictures in d:\erp\img: the store's root is d:\erp.
        g_style_image_dir = "d:\\erp\\img";
        store_root = resolve_path("d:\\erp");
        QDir(store_root).removeRecursively();
        for (const char* code : {"FIT", "SZ", "SS", "FTR", "GTR", "HLP", "INS"})  // no PP folder
            QDir().mkpath(store_root + "/" + code);
        set_document_store_clock({});
        set_document_open_handler([this](const QString& path) {
            opened << path;
            return true;
        });
    }

    void TearDown() override
    {
        set_document_open_handler({});
        set_document_store_clock({});
        ErpTest::TearDown();
    }

    // A file to choose in the open-file dialog, with the given content.
    QString source_file(const QString& name, const QByteArray& content)
    {
        const QString path = chosen_dir.path() + "/" + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }

    static QByteArray content(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A buyer with an order of one line per job card, and each job card's
    // row of the style master.
    void insert_job_cards(const QString& buyer, int tran_no, const QStringList& job_cards)
    {
        const int id = insert_buyer(buyer);
        insert_order(tran_no, buyer, id);
        for (const QString& jc : job_cards) {
            insert_order_line(tran_no, "ST-" + jc, jc, {10});
            // Each job card's row of the style master, as the order took it from there.
            if (first_text("SELECT COUNT(*) FROM sku WHERE track_key = UPPER(TRIM(?))", {jc}) == "0")
                insert_style("ST-" + jc, jc, buyer);
        }
    }

    // This test's company folder of a group, where its documents' files lie,
    // made as the first document of the group makes it.
    QString company_dir(const QString& code) const
    {
        const QString path = store_root + "/" + code + "/" + test_database_name();
        QDir().mkpath(path);
        return path;
    }
    // The stored name of a file of this test's company: <database>\<name>.
    static QString located(const QString& name) { return test_database_name() + "\\" + name; }
    // The local path of a stored name (with its company folder) of a group.
    QString file_of(const QString& code, const QString& stored, const QString& type = "PDF") const
    {
        return store_root + "/" + code + "/" + QString(stored).replace('\\', '/') + "." + type;
    }

    // A save's file steps without its row: the chosen file read and staged,
    // then named as the file of document `id`, whose row names `earlier` ('' for
    // a new document). nullptr, with the reason in *error, when refused.
    std::unique_ptr<PendingDocumentFile> prepare(const QString& chosen, const QString& job_card, int id,
                                                 const QString& code, const QString& type, QString* error,
                                                 const QString& earlier = {}, const QString& earlier_type = "PDF")
    {
        const std::optional<QByteArray> data = read_chosen_file(chosen, error);
        if (!data)
            return {};
        auto pending = stage_document_file(*data, code, error);
        if (!pending || !pending->name_for(chosen, job_card, id, type, earlier, earlier.isEmpty() ? QString() : earlier_type,
                                           error))
            return {};
        return pending;
    }
    // prepare, placed and its row committed: the stored name; empty when refused.
    QString store(const QString& chosen, const QString& job_card, int id, const QString& code, const QString& type,
                  QString* error, const QString& earlier = {})
    {
        const auto pending = prepare(chosen, job_card, id, code, type, error, earlier);
        if (!pending || !pending->place(error))
            return {};
        pending->committed();
        return pending->stored_name();
    }

    int group_id(const QString& code)
    {
        return first_text("SELECT id FROM doc_group WHERE code = ?", {code}).toInt();
    }

    QString store_root;
    QTemporaryDir chosen_dir;
    QStringList opened;
};

} // namespace quality_test

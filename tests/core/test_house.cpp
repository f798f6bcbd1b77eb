// The house rules a newcomer relies on to change a thing in one place:
//  - a screen file (one that builds widgets) runs no statement: it asks its
//    subsystem's store;
//  - a subsystem's statements are in its store files (`*_store`), the shared
//    ones in the shared store: no other file runs or holds one;
//  - a register names its columns by their source, never by their place;
//  - core names no business table: the tables belong to the subsystems and
//    to the shared store above core;
//  - a box has one handle, its field: a screen reads no input widget's text
//    and keeps no input widget beside the field declared on it;
//  - a save's columns come from its fields, never listed by hand from boxes;
//  - entry panels are laid out by the form builder, boxes reached through the
//    fields the screen keeps;
//  - members are named by their role, not by the kind of their control;
//  - a production stage is named in the stage table only: everything else
//    reads its row;
//  - the kit takes the screen's field, not the widget the field was declared
//    on, and no field is looked up again from its box.
//  - a screen is opened with what it is for: it reads its hand-over set,
//    never a shared value its opener wrote, nor a control of another screen
//    set or found by its name.
// Each check is a scanner over a file's text; the planted cases show each
// finds what it looks for and passes over what is allowed.

#include "shared_store/production_stages.h"
#include "support/harness.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// The folders of src that hold the program's business: the subsystems and
// the shared store above core.
const QStringList BUSINESS_FOLDERS = {"admin",      "billing",    "masters", "monitoring", "orders",
                                      "packing",    "procurement", "production", "quality", "registers",
                                      "shared_store", "stock",      "stores"};

// What a file of the house is.
struct SourceFile {
    QString name;    // relative to src, e.g. "orders/poform.cpp"
    QString text;    // with // comments blanked
    QString header;  // the text of its header, for a .cpp whose .h stands beside it
};

QString without_comments(const QString& text)
{
    static const QRegularExpression line_comment(R"((?<!:)//[^\n]*)");
    QString out = text;
    return out.replace(line_comment, QString());
}

// The string literals of a text, each with its line number.
std::vector<std::pair<int, QString>> literals(const QString& text)
{
    static const QRegularExpression literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::vector<std::pair<int, QString>> found;
    for (auto it = literal.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        found.emplace_back(text.left(m.capturedStart()).count('\n') + 1, m.captured(1));
    }
    return found;
}

int line_of(const QString& text, qsizetype at)
{
    return text.left(at).count('\n') + 1;
}

QString where(const SourceFile& f, int line)
{
    return QString("%1:%2").arg(f.name).arg(line);
}

// A file that builds widgets.
bool builds_widgets(const QString& text)
{
    static const QRegularExpression builds(
        R"(\bnew\s+(Q[A-Z]\w*|ItemCombo|DateBox|Grid|FlexGrid)\s*[({]|\bmake_(button|text_box|label|title_band)\s*\(|\bdeclare_(number|text|date|master|fixed_list|filter)\s*\()");
    return builds.match(text).hasMatch();
}

// --- the checks: each returns "file:line what" for every fault it finds ---

// The statements a file runs or holds the text of, whole or a condition of
// one ("buyer_id = ?", "name LIKE CONCAT(?, '%')").
QStringList statements_of(const SourceFile& f)
{
    QStringList found;
    static const QRegularExpression call(R"(\bdb_[a-z_]+\s*\()");
    for (auto it = call.globalMatch(f.text); it.hasNext();) {
        const auto m = it.next();
        found << where(f, line_of(f.text, m.capturedStart())) + " runs " + m.captured(0).chopped(1).trimmed();
    }
    static const QRegularExpression sql(
        R"(^\s*(SELECT|INSERT|UPDATE|DELETE|REPLACE)\s|(^|\s)(FROM|JOIN|INTO)\s+`?\w+`?(\s|$)|\bWHERE\s+\w|)"
        R"([\w)`]\s*(=|<>|<=|>=|<|>)\s*(\?|UPPER\s*\(|TRIM\s*\()|\bLIKE\s+(CONCAT\s*\(|\?))");
    for (const auto& [line, lit] : literals(f.text))
        if (sql.match(lit).hasMatch())
            found << where(f, line) + " holds statement text \"" + lit.left(60) + "\"";
    return found;
}

// A screen file that runs a statement or holds a statement's text.
QStringList statements_in_screen(const SourceFile& f)
{
    if (!f.name.endsWith(".cpp") || !builds_widgets(f.text))
        return {};
    return statements_of(f);
}

// A file that runs a statement or holds a statement's text and is no store:
// neither named `*_store` nor in the shared store.
QStringList statements_outside_stores(const SourceFile& f)
{
    const QString base = f.name.section('/', -1).section('.', 0, 0);
    if (f.name.startsWith("shared_store/") || base.endsWith("_store"))
        return {};
    return statements_of(f);
}

// A register (a file named *regi*, *register*) that places a grid column by
// a number instead of finding it by its source (column_of, grid_fill.h).
QStringList positional_register_columns(const SourceFile& f)
{
    QStringList found;
    if (!f.name.section('/', -1).contains("regi", Qt::CaseInsensitive))
        return found;
    static const QRegularExpression constant(R"(\bint\s+(\w*COL\w*)\s*=\s*\d+)");
    for (auto it = constant.globalMatch(f.text); it.hasNext();) {
        const auto m = it.next();
        found << where(f, line_of(f.text, m.capturedStart())) + " places column " + m.captured(1) + " by number";
    }
    return found;
}

// Names of core's own columns that are also a business table's name.
const QSet<QString> CORE_COLUMNS = {
    "unit",  // the unit of a line in core's print staging table `bill`, by which the report totals per unit
};

// A core file that names a business table: in a statement, or as a table
// ("po_det") or a table's column ("po_det.qty") name.
QStringList business_tables_in_core(const SourceFile& f, const QSet<QString>& tables)
{
    QStringList found;
    static const QRegularExpression in_statement(R"((?i)\b(?:FROM|JOIN|INTO|UPDATE|TABLE)\s+`?(\w+)`?)");
    static const QRegularExpression table_name(R"(^`?([A-Za-z_]\w*)`?(?:\.\w+)?$)");
    for (const auto& [line, lit] : literals(f.text)) {
        QStringList named;
        for (auto it = in_statement.globalMatch(lit); it.hasNext();) {
            const QString t = it.next().captured(1);
            if (tables.contains(t.toLower()))
                named << t;
        }
        const auto whole = table_name.match(lit);
        if (whole.hasMatch() && tables.contains(whole.captured(1)) && !CORE_COLUMNS.contains(whole.captured(1)))
            named << whole.captured(1);
        if (!named.isEmpty())
            found << where(f, line) + " names " + named.join(", ");
    }
    return found;
}

// The input widgets of the kit and of Qt, by their class names.
const QString INPUT_TYPES = "QLineEdit|QComboBox|ItemCombo|QTextEdit|QPlainTextEdit|DateBox";

// The names of the variables and members of a text (and its header) that
// are input widgets.
QSet<QString> input_widget_names(const QString& text)
{
    QSet<QString> names;
    const QRegularExpression declared("\\b(?:" + INPUT_TYPES + ")\\s*\\*\\s*(?:const\\s+)?(\\w+)\\s*[;=,)]");
    for (auto it = declared.globalMatch(text); it.hasNext();)
        names << it.next().captured(1);
    const QRegularExpression made("\\bauto\\s*\\*\\s*(\\w+)\\s*=\\s*(?:new\\s+|named\\s*\\(\\s*new\\s+)(?:" +
                                  INPUT_TYPES + ")\\b");
    for (auto it = made.globalMatch(text); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// A screen that reads an input widget's text instead of its field, or keeps
// an input widget member beside the field declared on it.
QStringList input_widget_reads(const SourceFile& f)
{
    QStringList found;
    if (!f.name.endsWith(".cpp") || !builds_widgets(f.text))
        return found;
    const QSet<QString> names = input_widget_names(f.text) + input_widget_names(f.header);
    static const QRegularExpression read(
        R"(\b(\w+)\s*->\s*(text|current_text|currentText|toPlainText)\s*\(\s*\))");
    for (auto it = read.globalMatch(f.text); it.hasNext();) {
        const auto m = it.next();
        if (names.contains(m.captured(1)))
            found << where(f, line_of(f.text, m.capturedStart())) + " reads " + m.captured(0);
    }
    static const QRegularExpression list_read(R"(->\s*list\s*\(\s*\)\s*->\s*(current_text|currentText)\s*\()");
    for (auto it = list_read.globalMatch(f.text); it.hasNext();)
        found << where(f, line_of(f.text, it.next().capturedStart())) + " reads a list's text past its field";
    // The header's members of an input type (a parameter is no member).
    QSet<QString> members;
    const QRegularExpression member("^\\s+(?:" + INPUT_TYPES + ")\\s*\\*\\s*(\\w+)\\s*(?:=[^;]*)?;",
                                    QRegularExpression::MultilineOption);
    for (auto it = member.globalMatch(f.header); it.hasNext();)
        members << it.next().captured(1);
    static const QRegularExpression declared(R"(\b(?:declare_\w+|set_master)\s*\(\s*(\w+)\b|\b(\w+)\s*->\s*set_master\s*\()");
    for (auto it = declared.globalMatch(f.text); it.hasNext();) {
        const auto m = it.next();
        const QString box = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        if (members.contains(box))
            found << where(f, line_of(f.text, m.capturedStart())) + " keeps the box " + box +
                         " beside its field";
    }
    return found;
}

// A save that lists a column with a box's value by hand.
QStringList hand_listed_columns(const SourceFile& f)
{
    QStringList found;
    static const QRegularExpression pair(
        R"re(\{\s*"(\w+)"\s*,\s*(\w+)\s*->\s*(text|value|number|number_text|current_text|currentText|toPlainText)\s*\(\s*\))re");
    for (auto it = pair.globalMatch(f.text); it.hasNext();) {
        const auto m = it.next();
        found << where(f, line_of(f.text, m.capturedStart())) + " lists column " + m.captured(1) + " from " +
                     m.captured(2);
    }
    return found;
}

// A panel laid out by hand, or a box's field looked up instead of kept.
QStringList hand_layouts(const SourceFile& f)
{
    QStringList found;
    static const QRegularExpression hand(R"(\bnew\s+QGridLayout\b|\bfield_of\s*\()");
    for (auto it = hand.globalMatch(f.text); it.hasNext();) {
        const auto m = it.next();
        found << where(f, line_of(f.text, m.capturedStart())) + " " + m.captured(0).trimmed();
    }
    return found;
}

// The kit functions that a screen hands an input widget where the field the
// screen declared on it would do. A parameter is such a widget when its type
// is one of INPUT_TYPES (pointer, reference or list of them), or a plain
// QWidget named as a box or a list. Declarations are what makes a field of
// its box and stay; the others take the screen's Field.
const QMap<QString, QString> WIDGET_PARAMETERS_ALLOWED = {
    {"fields.h declare_field", "makes the field of a box"},
    {"inputs.h declare_text", "makes the field of a box"},
    {"inputs.h declare_date", "makes the field of a box"},
    {"inputs.h declare_master", "makes the field of a box"},
    {"inputs.h declare_fixed_list", "makes the field of a box"},
    {"inputs.h declare_filter", "makes the field of a box"},
    {"number_box.h declare_number", "makes the field of a box"},
    {"fields.h Field", "a field is made on its box"},
    {"fields.h box_caption", "names any widget a refusal or a sweep meets, a label's buddy among them"},
    {"form_builder.h add", "places a box on its panel: a layout takes the widget"},
    {"form_builder.h add_box", "places a box on its panel: a layout takes the widget"},
    {"form_builder.h add_below", "places a box on its panel: a layout takes the widget"},
    {"form_builder.h add_over", "places boxes on their band: a layout takes the widgets"},
    {"combo_fill.h size_combo_by_length", "sizes a list as the screen builds it, before its field is declared"},
    {"focus_events.h on_focus_in", "also watches a control that is no input: a button, a grid"},
    {"focus_events.h on_focus_out", "also watches a control that is no input: a button, a grid"},
    {"enter_chain.h next_field", "asks where Enter goes from any stop of the chain, a button among them"},
    {"enter_chain.h previous_field", "asks where Up goes from any stop of the chain, a button among them"},
};

// Kit functions that still take the widget, each with its reason.
const QMap<QString, QString> WIDGET_PARAMETERS_STILL = {
    {"carry_overs.h carry_over_of", "the carry-over table is keyed by the box's object name"},
    {"default_choices.h default_choice_of", "the default-choice table is keyed by the list's object name"},
};

// The parameter lists of a text: each function's name, where its list opens
// and the list split at its top-level commas.
struct Parameters {
    QString function;
    qsizetype at;
    QStringList parameters;
};

std::vector<Parameters> parameter_lists(const QString& text)
{
    std::vector<Parameters> found;
    static const QRegularExpression opening(R"(\b([A-Za-z_]\w*)\s*\()");
    for (auto it = opening.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        int depth = 0;
        QStringList parameters{QString()};
        for (qsizetype i = m.capturedEnd(); i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == ')' && depth == 0)
                break;
            if (c == '(' || c == '<' || c == '{' || c == '[')
                ++depth;
            else if (c == ')' || c == '>' || c == '}' || c == ']')
                --depth;
            if (c == ',' && depth == 0)
                parameters << QString();
            else
                parameters.last() += c;
        }
        found.push_back({m.captured(1), m.capturedStart(), parameters});
    }
    return found;
}

QStringList kit_widget_parameters(const SourceFile& f)
{
    QStringList found;
    if (!f.name.startsWith("core/kit/") || !f.name.endsWith(".h"))
        return found;
    // A list of them: QList, std::vector or std::initializer_list.
    const QString list_of = R"((?:(?:QList|std::vector|std::initializer_list)\s*<\s*(?:const\s+)?)?)";
    const QRegularExpression input("^\\s*(?:const\\s+)?" + list_of + "(?:" + INPUT_TYPES +
                                   ")\\s*(?:[*&]|\\s+const\\s*[*&])");
    static const QRegularExpression named_box(
        R"(^\s*(?:const\s+)?(?:(?:QList|std::vector|std::initializer_list)\s*<\s*(?:const\s+)?QWidget\s*\*\s*>\s*&?)"
        R"(|QWidget\s*[*&])\s*(box|list|line_box|number_box|combo|field|widget|boxes|lists|fields|widgets)\b)");
    for (const Parameters& p : parameter_lists(f.text)) {
        const QString key = f.name.section('/', -1) + " " + p.function;
        if (WIDGET_PARAMETERS_ALLOWED.contains(key) || WIDGET_PARAMETERS_STILL.contains(key))
            continue;
        for (const QString& parameter : p.parameters)
            if (input.match(parameter).hasMatch() || named_box.match(parameter).hasMatch())
                found << where(f, line_of(f.text, p.at)) + " " + p.function + "(" + parameter.simplified() + ")";
    }
    return found;
}

// A screen handing a focus handler its field's box or list, where the
// handler takes the field itself.
QStringList field_boxes_handed(const SourceFile& f)
{
    QStringList found;
    static const QRegularExpression handed(R"(\bon_focus_(?:in|out)\s*\(\s*[\w.]+(?:->\w+)*->(?:box|list)\(\))");
    for (auto it = handed.globalMatch(f.text); it.hasNext();) {
        const auto m = it.next();
        found << where(f, line_of(f.text, m.capturedStart())) + " " + m.captured(0);
    }
    return found;
}

// A field looked up again from its box instead of being kept and handed on.
QStringList field_lookups(const SourceFile& f)
{
    QStringList found;
    static const QRegularExpression lookup(R"(\bfield_of\s*\()");
    for (auto it = lookup.globalMatch(f.text); it.hasNext();)
        found << where(f, line_of(f.text, it.next().capturedStart())) + " field_of";
    return found;
}

// A member named after the kind of its control.
QStringList control_named_members(const SourceFile& f)
{
    QStringList found;
    if (!f.name.endsWith(".h"))
        return found;
    static const QRegularExpression member(
        R"(^\s+(?:const\s+)?[\w:<>]+(?:\s*\*\s*|\s+)(\w+)\s*(?:=[^;]*|\{[^;]*\})?;)",
        QRegularExpression::MultilineOption);
    static const QRegularExpression control_name(
        R"(^(txt|cmb|lbl|chk|opt|grd|cmd)_|^(Text|Combo|Label|Command|Check|Option|Frame|Picture|MSFlexGrid)\d+_?$|^(g|s1|tno|tdate|mdate)_?$)");
    for (auto it = member.globalMatch(f.text); it.hasNext();) {
        const auto m = it.next();
        if (control_name.match(m.captured(1)).hasMatch())
            found << where(f, line_of(f.text, m.capturedStart(1))) + " member " + m.captured(1);
    }
    return found;
}

// The shared values an opener once wrote for the screen it opened.
const QStringList HAND_OVER_GLOBALS = {
    "g_master_table", "g_detail_table", "g_doc_mode",           "g_stage",           "g_prev_stage",
    "g_track_code",   "g_drilldown",    "g_name_table",         "g_name_caption",    "g_party_id",
    "g_party_form_mode", "g_pending_rec_master", "g_pending_rec_detail", "g_register_grn", "g_misc_inward",
    "g_doc_type",     "g_stock_summary_flag"};

// A screen handed its job past its hand-over set: a shared value an opener
// writes for it, or a control of a screen set or looked up by its name.
QStringList hand_over_past_the_set(const SourceFile& f)
{
    QStringList found;
    static const QRegularExpression global("\\b(" + HAND_OVER_GLOBALS.join('|') + ")\\b");
    for (auto it = global.globalMatch(f.text); it.hasNext();) {
        const auto m = it.next();
        found << where(f, line_of(f.text, m.capturedStart())) + " hands over through " + m.captured(1);
    }
    static const QRegularExpression by_name(
        R"re(\bset_screen_control\s*\(|\bfindChild\s*<[^>]*>\s*\(\s*"\w+")re");
    for (auto it = by_name.globalMatch(f.text); it.hasNext();) {
        const auto m = it.next();
        found << where(f, line_of(f.text, m.capturedStart())) + " reaches a control by its name: " + m.captured(0);
    }
    return found;
}

// A file's text with its anonymous namespaces left out: what it declares for
// the whole program.
QString outside_anonymous_namespaces(const QString& text)
{
    QString out;
    qsizetype at = 0;
    static const QRegularExpression opening(R"(\bnamespace\s*\{)");
    for (auto m = opening.match(text, at); m.hasMatch(); m = opening.match(text, at)) {
        out += text.mid(at, m.capturedStart() - at);
        int depth = 1;
        qsizetype i = m.capturedEnd();
        for (; i < text.size() && depth > 0; ++i) {
            if (text[i] == '{')
                ++depth;
            else if (text[i] == '}')
                --depth;
        }
        out += QString(text.mid(m.capturedStart(), i - m.capturedStart()).count('\n'), '\n');
        at = i;
    }
    return out + text.mid(at);
}

// The classes and structs a file defines for the whole program, by name.
QStringList program_classes(const SourceFile& f)
{
    QStringList names;
    static const QRegularExpression defined(R"(^(?:class|struct)\s+(\w+)(?!\w|::)(?:\s+final)?\s*(?::(?!:)[^;{]*)?\{)",
                                            QRegularExpression::MultilineOption);
    for (auto it = defined.globalMatch(outside_anonymous_namespaces(f.text)); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// Classes of one name defined in two files: the program is one library, so
// the two silently become one and a screen runs the other's code.
// The stage names: every stage's table, in lower case.
QSet<QString> stage_names()
{
    QSet<QString> names;
    for (const ProductionStage& s : production_stages())
        names << QString(s.table).toLower();
    return names;
}

// Literals that are a stage's name and yet no stage: each with its file and reason.
const QMap<QString, QString> NOT_A_STAGE = {
    {"masters/bomm.cpp Rejection", "the caption of the bill's rejection percentage"},
    {"orders/job_card.cpp Cutting", "the heading of the cutting sheet"},
    {"production/prod_process.cpp job", "the challan template (job.rpt) every stage prints with"},
    {"production/Job_card_summary.cpp Packing", "the label of the packing lists' pieces under Despatching"},
    {"tools/year_masters.cpp Embroidery", "a job type of the sample year"},
    {"tools/year_orders.cpp Cutting", "a department of the sample year"},
};

// A file that names a production stage outside the stage table: a literal
// that is a stage's name in any letter case, or a statement naming a stage's table.
QStringList stages_named(const SourceFile& f)
{
    QStringList found;
    if (f.name == "shared_store/production_stages.cpp")
        return found;
    static const QSet<QString> stages = stage_names();
    // Statements are written with their words in capitals; a message's
    // "from Packing List" is no statement.
    static const QRegularExpression in_statement(R"(\b(?:FROM|JOIN|INTO|UPDATE|TABLE)\s+`?(\w+)`?)");
    for (const auto& [line, lit] : literals(f.text)) {
        QStringList named;
        if (stages.contains(lit.toLower()) && !NOT_A_STAGE.contains(f.name + " " + lit))
            named << lit;
        for (auto it = in_statement.globalMatch(lit); it.hasNext();) {
            const QString t = it.next().captured(1);
            if (stages.contains(t.toLower()))
                named << t;
        }
        if (!named.isEmpty())
            found << where(f, line) + " names the stage " + named.join(", ");
    }
    return found;
}

QStringList classes_defined_twice(const std::vector<SourceFile>& files)
{
    QMap<QString, QStringList> where_defined;
    for (const SourceFile& f : files)
        for (const QString& name : program_classes(f))
            where_defined[name] << f.name;
    QStringList found;
    for (auto it = where_defined.cbegin(); it != where_defined.cend(); ++it)
        if (it.value().size() > 1)
            found << it.key() + " is defined in " + it.value().join(" and ");
    return found;
}

// --- the files of the house ---

QString read_text(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

std::vector<SourceFile> files_of(const QStringList& folders)
{
    std::vector<SourceFile> files;
    const QDir src(source_dir() + "/src");
    for (const QString& folder : folders) {
        if (!src.exists(folder))
            continue;
        for (QDirIterator it(src.filePath(folder), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            SourceFile f{src.relativeFilePath(path), without_comments(read_text(path)), {}};
            if (path.endsWith(".cpp") && QFile::exists(path.chopped(4) + ".h"))
                f.header = without_comments(read_text(path.chopped(4) + ".h"));
            files.push_back(f);
        }
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

// The business tables: every table of schema/*.sql but those of core.sql
// (the company, its users, the bill numbers), in lower case.
QSet<QString> business_tables()
{
    QSet<QString> tables;
    static const QRegularExpression create(R"((?i)CREATE TABLE(?: IF NOT EXISTS)?\s+`?(\w+)`?)");
    const QDir schema(source_dir() + "/schema");
    for (const QString& name : schema.entryList({"*.sql"}, QDir::Files)) {
        if (name == "core.sql")
            continue;
        const QString text = read_text(schema.filePath(name));
        for (auto it = create.globalMatch(text); it.hasNext();)
            tables << it.next().captured(1).toLower();
    }
    return tables;
}

using Check = std::function<QStringList(const SourceFile&)>;

QStringList faults_of(const std::vector<SourceFile>& files, const Check& check)
{
    QStringList faults;
    for (const SourceFile& f : files)
        faults << check(f);
    return faults;
}

// --- the planted cases ---

struct Planted {
    const char* check;
    const char* file;
    const char* text;
    const char* header;
    int faults;  // how many the check must find
};

Check check_named(const QString& name, const QSet<QString>& tables)
{
    if (name == "statements")
        return statements_in_screen;
    if (name == "outside stores")
        return statements_outside_stores;
    if (name == "register columns")
        return positional_register_columns;
    if (name == "core tables")
        return [tables](const SourceFile& f) { return business_tables_in_core(f, tables); };
    if (name == "input reads")
        return input_widget_reads;
    if (name == "hand columns")
        return hand_listed_columns;
    if (name == "hand layouts")
        return hand_layouts;
    if (name == "stages")
        return stages_named;
    if (name == "kit widgets")
        return kit_widget_parameters;
    if (name == "field lookups")
        return field_lookups;
    if (name == "boxes handed")
        return field_boxes_handed;
    if (name == "hand-over")
        return hand_over_past_the_set;
    return control_named_members;
}

const Planted PLANTED[] = {
    // A screen that runs a statement, and one that holds a statement's text.
    {"statements", "orders/x.cpp",
     "void X::build() { save_button_ = make_button(\"Command1\", \"&Save\"); }\n"
     "void X::save() { db_exec(\"UPDATE po_master SET closed = 1\"); }\n",
     "", 2},
    {"statements", "orders/x.cpp",
     "void X::build() { auto* b = new QPushButton(this); }\n"
     "const char* Q = \"SELECT id, name \"\n \"FROM buyer ORDER BY name\";\n",
     "", 2},
    // A screen that hands its store conditions to run.
    {"statements", "orders/x.cpp",
     "void X::build() { auto* b = new QPushButton(this); }\n"
     "void X::load() { order_job_cards(\"UPPER(TRIM(m.party_no)) = UPPER(TRIM(?))\", {po}); }\n"
     "void X::add() { insert_unless_duplicate(\"tna\", step, \"buyer_id = ?\", {id}); }\n"
     "void X::find() { styles(\"name LIKE CONCAT(?, '%')\", {typed}); }\n",
     "", 3},
    // Its values, and the columns they are stored in, are none.
    {"statements", "orders/x.cpp",
     "void X::build() { auto* b = new QPushButton(this); make_label(\"Label1\", \"Rate = Amount / Qty\"); }\n"
     "void X::add() { insert_unless_duplicate(\"tna\", step, {{\"buyer_id\", id}}); }\n",
     "", 0},
    // A store builds no widget: its statements are its job.
    {"statements", "orders/x_store.cpp", "Rows orders() { return db_select(\"SELECT id FROM po_master\"); }\n", "", 0},
    // Statements beside the stores: a file of figures that reads a count, one
    // of look-ups, a header holding a statement's text.
    {"outside stores", "packing/packing_balance.cpp",
     "int rewrite_list_counts(int n) {\n"
     "    const int c = db_value(\"SELECT COALESCE(SUM(total_cartoon), 0) FROM pack_det WHERE tran_no = ?\", {n}).toInt();\n"
     "    db_exec(\"UPDATE pack_det SET tot_no = ? WHERE tran_no = ?\", {c, n}); return c; }\n",
     "", 4},
    {"outside stores", "packing/packing_lookups.cpp",
     "Decimal total_pieces(const SizePieces& p) { Decimal t; for (const Decimal& x : p) t += x; return t; }\n"
     "Rows job_parties(const QString& job) { return rows_of(\"SELECT id FROM buyer WHERE track_key = UPPER(TRIM(?))\", {job}); }\n",
     "", 1},
    {"outside stores", "stock/stock_movements.h", "inline const char* MOVED = \"a.tran_no = b.tran_no JOIN item i ON i.id = ?\";\n",
     "", 1},
    // The stores and the shared store hold them; figures and screens' words are none.
    {"outside stores", "packing/packing_list_store.cpp",
     "void write_list_carton_count(int n, int c) { db_exec(\"UPDATE pack_det SET tot_no = ? WHERE tran_no = ?\", {c, n}); }\n",
     "", 0},
    {"outside stores", "shared_store/order_lines.cpp", "Rows lines() { return db_select(\"SELECT id FROM po_det\"); }\n",
     "", 0},
    {"outside stores", "packing/packing_figures.cpp",
     "int range_cartons(int first, int last) { return last - first + 1; }\n"
     "QString label() { return \"Select From Date\"; } QString s = \"Rate = Amount / Qty\";\n",
     "", 0},
    // Register columns placed by number, and named by their source.
    {"register columns", "registers/inven_regi.cpp",
     "constexpr int JOB_CARD_COLUMN = 13;\nconstexpr int B_DETAIL_COLUMN = 17;\n", "", 2},
    {"register columns", "procurement/pend_regi.cpp", "const int TOTAL_CAPTION_COLUMN = 7;\n", "", 1},
    {"register columns", "production/prod_register.cpp",
     "constexpr int DEFAULT_WIDTH = -1;\ncolumns[column_of(columns, \"track_code\")].width_twips = 0;\n"
     "totals.summed_columns = {column_of(s.columns, s.summed)};\n",
     "", 0},
    // A screen's captions are no statements.
    {"statements", "orders/x.cpp",
     "void X::build() { make_label(\"Label1\", \"Select From Date\"); make_label(\"Label2\", \"Insert Style\"); }\n",
     "", 0},
    // Core naming a business table, in a statement and as a table or column name.
    {"core tables", "core/data/x.cpp",
     "Rows r = db_select(\"SELECT qty FROM po_det WHERE id = ?\", {id});\n"
     "const QString table = \"pack_master\";\nColumnKind k = kind(\"buyer.detail_3\");\n",
     "", 3},
    // Core's own tables, a master named by its caller, and words that are no table.
    {"core tables", "core/data/x.cpp",
     "db_select(\"SELECT name FROM company\"); db_select(\"SELECT \" + column + \" FROM \" + table);\n"
     "QString caption = \"Buyer\"; QString words = \"TRIM(name)\"; QString by = \"unit\";\n",
     "", 0},
    // Reading a box past its field, and keeping the box beside its field.
    {"input reads", "orders/x.cpp",
     "void X::build() { rate_ = &declare_number(txt_rate, NumberKind::Rate, \"Rate\", \"po_det.rate\"); }\n"
     "void X::save() { auto* d = new DateBox(this); QString when = d->text(); QString r = txt_rate->text(); }\n"
     "void X::pick() { QString b = buyer_->list()->current_text(); }\n",
     "class X {\n    QLineEdit* txt_rate;\n    Field* rate_;\n};\n", 4},
    // Reading through the fields, and a label's or a button's text.
    {"input reads", "orders/x.cpp",
     "void X::build() { auto* box = new QLineEdit(this); rate_ = &declare_number(box, NumberKind::Rate, \"Rate\", "
     "\"po_det.rate\"); }\n"
     "void X::save() { QString r = rate_->text(); QString c = total_label_->text(); QString b = "
     "save_button_->text(); }\n",
     "class X {\n    void place(QLineEdit* box);\n    Field* rate_;\n    QLabel* total_label_;\n"
     "    QPushButton* save_button_;\n};\n",
     0},
    // A save listing its columns from boxes and fields by hand, and one from its fields.
    {"hand columns", "orders/x.cpp",
     "Columns c = {{\"remark\", remark_->text()}, {\"rate\", txt_rate->text()}, {\"qty\", qty_->number()}};\n", "", 3},
    {"hand columns", "orders/x.cpp",
     "Columns c = stored_columns(add_button_, \"po_det\");\nc.append({\"track_code\", job_card});\n"
     "c.append({\"amt\", amount.text(2)});\n",
     "", 0},
    {"hand layouts", "orders/x.cpp",
     "void X::build() { auto* grid = new QGridLayout(panel); Field* f = field_of(box); FormBuilder form(panel); }\n",
     "", 2},
    // Stages named by their tables, in captions, in a login and in a statement.
    {"stages", "screens/x.cpp",
     "Values v = production(\"cutting\", \"\"); ControlSetting c = {\"toplabel\", \"Cutting\"};\n"
     "if (user == \"STICH\") stage = \"EMBROIDERY\";\n"
     "QString type = text_of(\"SELECT type FROM job WHERE track_key = ?\", {card});\n",
     "", 5},
    // A stage read from its row, captions that only begin like one, other tables.
    {"stages", "screens/x.cpp",
     "g_stage = stage.table; QString c = \"Cutting Receive\"; QString t = \"cut_iss_det\";\n"
     "db_select(\"SELECT id FROM po_det WHERE job_card = ?\"); QString k = \"Job Work Issue Register\";\n"
     "first = \"Press \" + button_text; message_box(\"Load Invoice From Packing List\");\n",
     "", 0},
    // The stage table itself, and a caption that is no stage in the file that shows it.
    {"stages", "shared_store/production_stages.cpp", "{.table = \"cutting\", .title = \"Cutting\"},\n", "", 0},
    {"stages", "masters/bomm.cpp", "percentage_row(\"Label18\", \"Rejection\", \"rej_perc\");\n", "", 0},
    {"stages", "masters/other.cpp", "percentage_row(\"Label18\", \"Rejection\", \"rej_perc\");\n", "", 1},
    // The kit taking the widget where the screen holds its field, as it did:
    // a refusal, a fill, a date, a number box, a line's first box.
    {"kit widgets", "core/kit/x.h",
     "std::optional<Refusal> refuse_blank(QWidget* box);\n"
     "std::optional<Refusal> refuse_unlisted(const ItemCombo* list);\n"
     "int fill_combo(ItemCombo* combo, const Rows& rows, const QString& text_column = \"name\",\n"
     "               const std::function<QString(const Row&)>& text_of = {});\n"
     "bool date_accepted(QLineEdit* box, const QString& caption = QStringLiteral(\"Date\"));\n"
     "bool numbers_refused(const QList<QLineEdit*>& boxes);\n"
     "bool header_alone_refused(const QString& line_table, int number, QWidget* line_box, bool own = true);\n"
     "class P {\npublic:\n    P(ItemCombo* jobs, ItemCombo* styles, QObject* parent = nullptr);\n};\n"
     "bool any_refused(std::initializer_list<QLineEdit*> boxes);\nvoid colour(const QList<QWidget*>& boxes);\n",
     "", 10},
    // Fields, windows, buttons and grids; the declarations that make a field of its box.
    {"kit widgets", "core/kit/x.h",
     "std::optional<Refusal> refuse_blank(const Field& box);\nvoid fit_to_desktop(QWidget* window, QSize wanted);\n"
     "bool numbers_refused(const QAbstractButton* button);\nbool numbers_refused(const QList<Field*>& boxes);\n"
     "std::optional<Refusal> refuse_unlisted_among(std::initializer_list<const Field*> lists);\n"
     "void set_tab_order(const QList<QWidget*>& order);\n"
     "class DateBox : public QLineEdit {\n    explicit DateBox(QWidget* parent = nullptr);\n"
     "    QLineEdit* box(int i) const { return boxes_.value(i); }\n};\n",
     "", 0},
    {"kit widgets", "core/kit/inputs.h", "Field& declare_date(QLineEdit* box, const QString& caption);\n", "", 0},
    {"kit widgets", "core/kit/fields.h", "QString box_caption(const QWidget* box);\n", "", 0},
    // What is allowed is allowed in its own header only.
    {"kit widgets", "core/kit/x.h",
     "QLabel* add(const QString& caption, QWidget* box);\nField& declare_date(QLineEdit* box);\n", "", 2},
    // The kit's sources and the screens are no kit header.
    {"kit widgets", "core/kit/x.cpp", "bool date_accepted(QLineEdit* box) { return true; }\n", "", 0},
    // Focus handlers handed a field's box or list, and handed the field.
    {"boxes handed", "orders/x.cpp",
     "on_focus_out(number_->box(), [this] { open(); });\non_focus_in(header->date->box(), [] {});\n"
     "on_focus_in(job_card_->list(), [] {});\n",
     "", 3},
    {"boxes handed", "orders/x.cpp",
     "on_focus_out(*number_, [this] { open(); });\non_focus_in(lines_grid_, [] {});\n"
     "colour_on_focus(carton_size_->box());\nchain->add(*price_).add(add_button);\n",
     "", 0},
    {"field lookups", "core/kit/x.cpp",
     "const Field* f = field_of(box);\nif (Field* g = field_of(list)) {}\nfor (Field* f : fields_of(window)) {}\n", "", 2},
    // A screen reading what its opener wrote, and an opener writing a
    // register's hidden boxes or finding another screen's title by name.
    {"hand-over", "orders/x.cpp",
     "bool X::load() { table_ = g_master_table; if (g_drilldown) show(g_track_code); return true; }\n"
     "void open_x() { g_stage = \"cutting\"; Screen* s = open_screen(\"x\");\n"
     "  set_screen_control(s, \"txt_master\", \"po_master\");\n"
     "  s->findChild<QLabel*>(\"toplabel\")->setText(\"Cutting\"); }\n",
     "", 6},
    // Reading the set, handing one over, and the login's shared values.
    {"hand-over", "orders/x.cpp",
     "bool X::load() { table_ = hand_over().master_table; stage_ = hand_over().stage; return true; }\n"
     "void open_x() { show_screen(\"x\", {.mode = \"cutting\", .stage = \"cutting\"}); }\n"
     "QString folder() { return g_report_dir + g_company_code + g_track_codes; }\n",
     "", 0},
    {"control names", "orders/x.h",
     "class X : public Screen {\n    QLineEdit* txt_rate = nullptr;\n    ItemCombo* Combo1;\n    Grid* g;\n"
     "    QPushButton* Command1 = nullptr;\n    Field* rate_ = nullptr;\n    Grid* lines_grid_;\n"
     "    QLabel* total_label_;\n};\n",
     "", 4},
};

TEST(HouseChecks, EachFindsItsPlantedCasesAndPassesWhatIsAllowed)
{
    const QSet<QString> tables = {"po_det", "po_master", "pack_master", "buyer", "unit"};
    for (const Planted& p : PLANTED) {
        const SourceFile f{p.file, without_comments(p.text), without_comments(p.header)};
        const QStringList found = check_named(p.check, tables)(f);
        EXPECT_EQ(found.size(), p.faults) << p.check << " over " << p.text << "\nfound:\n"
                                          << found.join("\n").toStdString();
    }
}

TEST(HouseChecks, AClassDefinedInTwoFilesIsFound)
{
    const std::vector<SourceFile> files = {
        {"core/kit/register_screen.h", "struct RegisterFilter {\n    int kind;\n};\nclass Grid;\n", {}},
        {"production/prod_register.cpp",
         "namespace {\nstruct Row {\n    int a;\n};\n} // namespace\nstruct RegisterFilter {\n    QString stage;\n};\n", {}},
        {"stores/stock_entry.cpp",
         "namespace {\nstruct Row {\n    int b;\n};\n}\nclass Grid : public QWidget {\n};\nstruct Grid::Cell {\n};\n", {}},
    };
    EXPECT_EQ(classes_defined_twice(files), (QStringList{"RegisterFilter is defined in core/kit/register_screen.h and "
                                                         "production/prod_register.cpp"}));
}

// --- the house as it stands ---

// Files of the house that a check still finds, each with its reason. An entry
// that no longer holds fails too: it must not hide a new fault.
const QMap<QString, QString> STILL_SO = {
    {"hand-over core/app/globals.cpp", "the shared values not yet moved into the hand-over set are defined here"},
    {"hand-over core/app/globals.h", "the shared values not yet moved into the hand-over set are declared here"},
    {"hand-over screens/menu_rows.cpp", "still hands over through g_drilldown g_track_code"},
    {"hand-over masters/bomm.cpp", "still hands over through g_track_code"},
    {"hand-over monitoring/dashboard_drilldown.cpp", "still hands over through g_drilldown g_track_code"},
    {"hand-over monitoring/order_dashboard.cpp", "still hands over through g_drilldown g_track_code"},
    {"hand-over orders/job_card.cpp", "still hands over through g_drilldown g_track_code"},
    {"hand-over orders/po_dist.cpp", "still hands over through g_drilldown g_track_code"},
    {"hand-over procurement/pend_regi.cpp", "still hands over through g_drilldown g_track_code"},
    {"hand-over production/Job_card_summary.cpp", "still hands over through g_drilldown g_track_code"},
    {"hand-over quality/doc_master.cpp", "still hands over through g_drilldown g_track_code"},
    {"hand-over registers/inven_regi.cpp", "still hands over through g_drilldown g_track_code"},
};

void expect_none(const char* check, const QStringList& faults, int files)
{
    EXPECT_GT(files, 100) << check;
    QStringList unexplained;
    for (const QString& fault : faults) {
        const QString file = fault.section(':', 0, 0);
        if (!STILL_SO.contains(QString(check) + " " + file))
            unexplained << fault;
    }
    EXPECT_TRUE(unexplained.isEmpty()) << check << ": " << unexplained.size() << "\n"
                                       << unexplained.join("\n").toStdString();
    for (auto it = STILL_SO.cbegin(); it != STILL_SO.cend(); ++it) {
        if (!it.key().startsWith(QString(check) + " "))
            continue;
        const QString file = it.key().mid(int(strlen(check)) + 1);
        const bool holds = std::any_of(faults.cbegin(), faults.cend(),
                                       [&](const QString& fault) { return fault.section(':', 0, 0) == file; });
        EXPECT_TRUE(holds) << "no longer true, remove it: " << it.key().toStdString();
    }
}

TEST(House, NoScreenFileRunsAStatement)
{
    const auto files = files_of(BUSINESS_FOLDERS);
    expect_none("statements", faults_of(files, statements_in_screen), int(files.size()));
}

TEST(House, EachSubsystemsStatementsAreInItsStores)
{
    const auto files = files_of(BUSINESS_FOLDERS);
    expect_none("outside stores", faults_of(files, statements_outside_stores), int(files.size()));
}

TEST(House, RegistersNameTheirColumnsBySource)
{
    const auto files = files_of(BUSINESS_FOLDERS);
    expect_none("register columns", faults_of(files, positional_register_columns), int(files.size()));
}

TEST(House, CoreNamesNoBusinessTable)
{
    const QSet<QString> tables = business_tables();
    ASSERT_GT(tables.size(), 50);
    const auto files = files_of({"core"});
    QStringList faults;
    for (const SourceFile& f : files)
        faults << business_tables_in_core(f, tables);
    EXPECT_GT(files.size(), 60u);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << "\n" << faults.join("\n").toStdString();
}

TEST(House, AScreenReadsItsBoxesThroughTheirFields)
{
    const auto files = files_of(BUSINESS_FOLDERS);
    expect_none("input reads", faults_of(files, input_widget_reads), int(files.size()));
}

TEST(House, ASaveTakesItsColumnsFromItsFields)
{
    const auto files = files_of(BUSINESS_FOLDERS);
    expect_none("hand columns", faults_of(files, hand_listed_columns), int(files.size()));
}

TEST(House, PanelsAreLaidOutByTheFormBuilder)
{
    const auto files = files_of(BUSINESS_FOLDERS);
    expect_none("hand layouts", faults_of(files, hand_layouts), int(files.size()));
}

TEST(House, MembersAreNamedByRole)
{
    const auto files = files_of(BUSINESS_FOLDERS);
    expect_none("control names", faults_of(files, control_named_members), int(files.size()));
}

TEST(House, AStageIsNamedOnlyInTheStageTable)
{
    const QStringList all = {"core", "screens", "tools"};
    const auto files = files_of(all + BUSINESS_FOLDERS);
    expect_none("stages", faults_of(files, stages_named), int(files.size()));
}

TEST(House, TheKitTakesTheScreensFields)
{
    const auto files = files_of({"core"});
    EXPECT_GT(files.size(), 60u);
    const QStringList faults = faults_of(files, kit_widget_parameters);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << "\n" << faults.join("\n").toStdString();
}

TEST(House, FocusHandlersAreHandedTheFieldNotItsBox)
{
    const QStringList all = {"core", "screens", "tools"};
    const auto files = files_of(all + BUSINESS_FOLDERS);
    expect_none("boxes handed", faults_of(files, field_boxes_handed), int(files.size()));
}

TEST(House, NoFieldIsLookedUpFromItsBox)
{
    const QStringList all = {"core", "screens", "tools"};
    auto files = files_of(all + BUSINESS_FOLDERS);
    // The tests too, but for this file's own planted cases.
    const QDir tests(source_dir() + "/tests");
    for (QDirIterator it(tests.path(), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (!path.endsWith("/core/test_house.cpp"))
            files.push_back({"tests/" + tests.relativeFilePath(path), without_comments(read_text(path)), {}});
    }
    EXPECT_GT(files.size(), 450u);
    const QStringList faults = faults_of(files, field_lookups);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << "\n" << faults.join("\n").toStdString();
}

TEST(House, AScreenIsOpenedWithItsHandOverSet)
{
    const auto files = files_of(QStringList{"core/app", "screens"} + BUSINESS_FOLDERS);
    expect_none("hand-over", faults_of(files, hand_over_past_the_set), int(files.size()));
}

TEST(House, NoTwoFilesDefineAClassOfOneName)
{
    const QStringList all = {"core", "screens", "tools"};
    const auto files = files_of(all + BUSINESS_FOLDERS);
    EXPECT_GT(files.size(), 300u);
    const QStringList twice = classes_defined_twice(files);
    EXPECT_TRUE(twice.isEmpty()) << twice.join("\n").toStdString();
}

} // namespace

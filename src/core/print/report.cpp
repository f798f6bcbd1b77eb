#include "core/print/report.h"

#include "core/data/db.h"
#include "core/data/identifier.h"
#include "core/data/paths.h"
#include "core/kit/dialogs.h"
#include "core/print/report_pages.h"
#include "core/print/report_preview.h"
#include "core/print/staging.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSaveFile>

#include "core/kit/numbers.h"

#include <kainjow/mustache.hpp>

#include <algorithm>

namespace mus = kainjow::mustache;

namespace {

QString output_folder;

struct Column {
    QString name;
    bool number = false;
    bool row_key = false;
};

std::string s(const QString& text)
{
    return text.toStdString();
}

// The staging table a template declares (<!-- staging: name -->); bill without one.
QString declared_staging_table(const QString& html)
{
    static const QRegularExpression declaration(
        "<!--\\s*staging\\s*:\\s*([A-Za-z0-9_]+)\\s*-->", QRegularExpression::CaseInsensitiveOption);
    const auto m = declaration.match(html);
    return m.hasMatch() ? m.captured(1) : QString("bill");
}

// The column a template groups its rows by (<!-- group: name -->); empty without one.
QString declared_group_column(const QString& html)
{
    static const QRegularExpression declaration(
        "<!--\\s*group\\s*:\\s*([A-Za-z0-9_]+)\\s*-->", QRegularExpression::CaseInsensitiveOption);
    const auto m = declaration.match(html);
    return m.hasMatch() ? m.captured(1) : QString();
}

std::vector<Column> staging_columns(const QString& table)
{
    static const QRegularExpression number_type(
        "^(tinyint|smallint|mediumint|int|integer|bigint|decimal|numeric|float|double|real)\\b",
        QRegularExpression::CaseInsensitiveOption);
    std::vector<Column> columns;
    for (const Row& r : db_select("SHOW COLUMNS FROM " + table)) {
        Column c;
        c.name = r.text("Field");
        c.row_key = r.text("Extra").contains("auto_increment", Qt::CaseInsensitive);
        c.number = number_type.match(r.text("Type")).hasMatch();
        columns.push_back(c);
    }
    return columns;
}

// The names a template's tags use, as written: {{name}}, {{{name}}},
// {{&name}}, {{fmt.name}}, {{#nz.name}}, {{/name}} and the like.
QSet<QString> names_in_template(const QString& source)
{
    static const QRegularExpression tag(R"(\{\{\s*[#^/&]?\s*([A-Za-z0-9_.]+))");
    QSet<QString> names;
    for (auto it = tag.globalMatch(source); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// The names the tags within the template's {{#rows}} ... {{/rows}} sections
// use: the only ones looked up in a line (every other one reads the top level).
QSet<QString> names_in_rows(const QString& source)
{
    static const QRegularExpression open(R"(\{\{\s*#\s*rows\s*\}\})");
    static const QRegularExpression close(R"(\{\{\s*/\s*rows\s*\}\})");
    QSet<QString> names;
    for (auto start = open.match(source); start.hasMatch();) {
        const auto end = close.match(source, start.capturedEnd());
        const int stop = end.hasMatch() ? int(end.capturedStart()) : int(source.size());
        names.unite(names_in_template(source.mid(start.capturedEnd(), stop - start.capturedEnd())));
        if (!end.hasMatch())
            break;
        start = open.match(source, end.capturedEnd());
    }
    return names;
}

// True when the template names a total of the column: sum, sum_fmt or sum_num
// of it (or one of those whole).
bool totals_named(const QSet<QString>& named, const QString& column)
{
    for (const QString& form : {QStringLiteral("sum"), QStringLiteral("sum_fmt"), QStringLiteral("sum_num")})
        if (named.contains(form) || named.contains(form + "." + column))
            return true;
    return false;
}

// A column of the staging table and the forms in which a row gives it.
struct RowColumn {
    int index = 0;
    std::string name;
    bool number = false;
    bool text = true, fmt = true, num = true, price = true, nz = true;
};

// Every column of rows like `r`, in every form; with `names`, only the forms a
// template names (a line of a long document carries every header column, and
// the template shows a few of them per line, each in one or two forms).
std::vector<RowColumn> row_columns(const Row& r, const std::vector<Column>& columns,
                                   const QSet<QString>* names = nullptr)
{
    std::vector<RowColumn> wanted;
    for (int i = 0; i < r.count(); ++i) {
        const QString name = r.name(i);
        RowColumn c;
        c.index = i;
        c.name = s(name);
        c.number = i < static_cast<int>(columns.size()) && columns[i].number;
        if (names) {
            c.text = names->contains(name);
            c.fmt = names->contains("fmt." + name);
            c.num = names->contains("num." + name);
            c.price = names->contains("price." + name);
            c.nz = names->contains("nz." + name);
            if (!c.text && !(c.number && (c.fmt || c.num || c.price || c.nz)))
                continue;
        }
        wanted.push_back(c);
    }
    return wanted;
}

// The columns of a row as text, and its number columns also as two-decimal
// text under fmt, as quantity text under num, as a price under price and as
// not zero under nz.
void set_row_values(mus::data& target, const Row& r, const std::vector<RowColumn>& columns)
{
    mus::data fmt{mus::data::type::object};
    mus::data num{mus::data::type::object};
    mus::data price{mus::data::type::object};
    mus::data nz{mus::data::type::object};
    for (const RowColumn& c : columns) {
        const QString text = r.text(c.index);
        if (c.text)
            target.set(c.name, s(text));
        if (c.number) {
            // A number column holds the plain text of a decimal: its figure exactly.
            const Decimal value = Decimal::from_stored(text);
            if (c.fmt)
                fmt.set(c.name, s(format_amount(value)));
            if (c.num)
                num.set(c.name, s(format_quantity(value)));
            if (c.price)
                price.set(c.name, s(format_rate(value)));
            if (c.nz)
                nz.set(c.name, mus::data{value.is_zero() ? mus::data::type::bool_false : mus::data::type::bool_true});
        }
    }
    target.set("fmt", fmt);
    target.set("num", num);
    target.set("price", price);
    target.set("nz", nz);
}

// The template library copies every value it is given (set, push_back), and
// a long document's lines are many: they are moved in instead. The library is
// given an empty value and then, in its place, the value's contents; the
// element it holds is its own (not const), so moving into it is sound.
void push_moved(mus::data& list, mus::data&& item)
{
    list.push_back(mus::data{mus::data::type::bool_false});
    *const_cast<mus::data*>(&list.list_value().back()) = std::move(item);
}

void set_moved(mus::data& object, const std::string& name, mus::data&& value)
{
    object.set(name, mus::data{mus::data::type::bool_false});
    *const_cast<mus::data*>(object.get(name)) = std::move(value);
}

// sum, sum_fmt and sum_num of a totals row whose number columns start at `first`.
void set_sums(mus::data& target, const Row& totals, int first)
{
    mus::data sum{mus::data::type::object};
    mus::data sum_fmt{mus::data::type::object};
    mus::data sum_num{mus::data::type::object};
    for (int i = first; i < totals.count(); ++i) {
        const std::string name = s(totals.name(i));
        const QString text = totals.text(i);
        const Decimal value = Decimal::from_stored(text);
        sum.set(name, s(text));
        sum_fmt.set(name, s(format_amount(value)));
        sum_num.set(name, s(format_quantity(value)));
    }
    target.set("sum", sum);
    target.set("sum_fmt", sum_fmt);
    target.set("sum_num", sum_num);
}

// Name and value of a heading formula "name = 'text'" (quotes inside doubled);
// plain text is the value of mcap.
std::pair<QString, QString> heading_value(const QString& heading)
{
    static const QRegularExpression formula("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*'(.*)'\\s*$",
                                            QRegularExpression::DotMatchesEverythingOption);
    const auto m = formula.match(heading);
    if (m.hasMatch())
        return {m.captured(1), m.captured(2).replace("''", "'")};
    return {"mcap", heading};
}

// The number columns a template asks about with any.<column>.
QStringList any_names_in_template(const QString& source)
{
    static const QRegularExpression tag(R"(\{\{\s*[#^/&]?\s*any\.([A-Za-z0-9_]+))");
    QStringList names;
    for (auto it = tag.globalMatch(source); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!names.contains(name))
            names << name;
    }
    return names;
}

// any.<column> for each of `names` that is a number column of the table.
mus::data any_non_zero(const QString& table, const std::vector<Column>& columns, const QStringList& names)
{
    mus::data any{mus::data::type::object};
    QStringList tests;
    QStringList asked;
    for (const Column& c : columns)
        if (c.number && names.contains(c.name)) {
            tests << "COALESCE(MAX(" + quoted_identifier(c.name) + " <> 0), 0)";
            asked << c.name;
        }
    if (asked.isEmpty())
        return any;
    const auto row = db_first("SELECT " + tests.join(", ") + " FROM " + table);
    for (int i = 0; i < asked.size(); ++i)
        any.set(s(asked[i]), mus::data{row && row->integer(i) != 0 ? mus::data::type::bool_true
                                                                    : mus::data::type::bool_false});
    return any;
}

// Everything a template can name, read from this connection's copy of its
// staging table: the lines the names `in_rows`, totals and unit totals only
// when the template (whose names are `named`) names them.
mus::data report_data(const QString& staging, const QString& heading, const QSet<QString>& named,
                      const QSet<QString>& in_rows, const QStringList& any_names, const QString& group_column,
                      QString* title)
{
    const QString table = ensure_private_staging(staging);
    const std::vector<Column> columns = staging_columns(table);

    QString order;
    QStringList sums;
    for (const Column& c : columns) {
        if (c.row_key && order.isEmpty())
            order = " ORDER BY " + quoted_identifier(c.name);
        else if (c.number && totals_named(named, c.name))
            sums << "COALESCE(SUM(" + quoted_identifier(c.name) + "), 0) AS " + quoted_identifier(c.name);
    }

    mus::data root{mus::data::type::object};
    // The lines read only the columns the template names within them.
    const Rows rows = db_select_on_demand("SELECT * FROM " + table + order);
    mus::data list{mus::data::type::list};
    if (!rows.empty()) {
        const std::vector<RowColumn> wanted = row_columns(rows.front(), columns, &in_rows);
        for (const Row& r : rows) {
            mus::data row{mus::data::type::object};
            set_row_values(row, r, wanted);
            push_moved(list, std::move(row));
        }
    }
    if (!rows.empty()) {
        mus::data last{mus::data::type::object};
        set_row_values(last, rows.back(), row_columns(rows.back(), columns));
        root.set("last", last);
        const Row& first = rows.front();
        set_row_values(root, first, row_columns(first, columns));
        // The document's kind and number: "Tax Invoice 7".
        if (first.has("doc_name"))
            *title = first.text("doc_name").trimmed();
        if (!title->isEmpty() && first.has("tran_no") &&
            !Decimal::from_stored(first.text("tran_no")).is_zero())
            *title += " " + first.text("tran_no").trimmed();
    }
    set_moved(root, "rows", std::move(list));

    // has.<column>: the first row holds text there, so that a caption such as
    // "CIN:" or "E-mail:" prints only beside something to show.
    mus::data has{mus::data::type::object};
    for (const Column& c : columns)
        if (!c.number)
            has.set(s(c.name), mus::data{!rows.empty() && !rows.front().text(c.name).trimmed().isEmpty()
                                             ? mus::data::type::bool_true
                                             : mus::data::type::bool_false});
    root.set("has", has);

    // Totals in SQL, so DECIMAL money and quantities add up exactly.
    if (!sums.isEmpty()) {
        if (const auto totals = db_first("SELECT " + sums.join(", ") + " FROM " + table))
            set_sums(root, *totals, 0);
    } else {
        set_sums(root, Row(), 0);
    }

    // Quantities of different units are never added: the totals of each unit,
    // in the order the units first appear (compared trimmed, in any letter case).
    const auto unit = std::find_if(columns.begin(), columns.end(),
                                   [](const Column& c) { return c.name.compare("unit", Qt::CaseInsensitive) == 0; });
    mus::data unit_totals{mus::data::type::list};
    int units = 0;
    const bool units_named = named.contains("unit_totals") || named.contains("mixed_units");
    if (unit != columns.end() && !rows.empty() && units_named) {
        const QString key = "UPPER(TRIM(" + quoted_identifier(unit->name) + "))";
        const QString first = order.isEmpty() ? "0" : "MIN(" + order.mid(QString(" ORDER BY ").size()) + ")";
        const Rows groups = db_select("SELECT " + key + " AS unit_key, " + first + " AS first_row" +
                                      (sums.isEmpty() ? QString() : ", " + sums.join(", ")) + " FROM " + table +
                                      " GROUP BY " + key + " ORDER BY first_row, unit_key");
        for (const Row& g : groups) {
            mus::data entry{mus::data::type::object};
            // The unit as the first row of that unit writes it.
            for (const Row& r : rows) {
                if (r.text(unit->name).trimmed().toUpper() == g.text("unit_key")) {
                    entry.set("unit", s(r.text(unit->name).trimmed()));
                    break;
                }
            }
            set_sums(entry, g, 2);
            unit_totals.push_back(entry);
            ++units;
        }
    }
    root.set("unit_totals", unit_totals);

    // The rows grouped by the template's group column (compared trimmed, in
    // any letter case, in the order the groups first appear): each group the
    // columns of its first row and the totals of its rows.
    mus::data groups{mus::data::type::list};
    const auto grouped = std::find_if(columns.begin(), columns.end(), [&](const Column& c) {
        return c.name.compare(group_column, Qt::CaseInsensitive) == 0;
    });
    if (grouped != columns.end() && !rows.empty()) {
        const QString key = "UPPER(TRIM(" + quoted_identifier(grouped->name) + "))";
        const QString first = order.isEmpty() ? "0" : "MIN(" + order.mid(QString(" ORDER BY ").size()) + ")";
        const Rows totals = db_select("SELECT " + key + " AS group_key, " + first + " AS first_row" +
                                      (sums.isEmpty() ? QString() : ", " + sums.join(", ")) + " FROM " + table +
                                      " GROUP BY " + key + " ORDER BY first_row, group_key");
        for (const Row& g : totals) {
            mus::data entry{mus::data::type::object};
            for (const Row& r : rows) {
                if (r.text(grouped->name).trimmed().toUpper() == g.text("group_key")) {
                    set_row_values(entry, r, row_columns(r, columns));
                    break;
                }
            }
            set_sums(entry, g, 2);
            push_moved(groups, std::move(entry));
        }
    }
    set_moved(root, "groups", std::move(groups));
    root.set("any", any_non_zero(table, columns, any_names));
    root.set("mixed_units", mus::data{units > 1 ? mus::data::type::bool_true : mus::data::type::bool_false});

    if (!heading.isEmpty()) {
        const auto [name, value] = heading_value(heading);
        root.set(s(name), s(value));
    }
    return root;
}

bool write_text_file(const QString& path, const QString& text)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text.toUtf8());
    return f.commit();
}

} // namespace

QString report_template_path(const QString& report_dir, const QString& base)
{
    return report_dir + "\\" + base + ".rpt";
}

QString report_heading_from_to(const QString& first, const QString& second)
{
    auto doubled = [](QString text) { return text.replace("'", "''"); };
    return "mcap = 'From " + doubled(first) + " to " + doubled(second) + "'";
}

void set_report_output_folder(const QString& folder)
{
    output_folder = folder;
}

QString report_output_folder()
{
    return output_folder;
}

void run_report(const QString& template_path, const QString& heading)
{
    const QString path = resolve_path(template_path);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        message_box("Report template not found: " + template_path, "Print", Icon::Error);
        return;
    }
    const QString source = QString::fromUtf8(file.readAll());
    file.close();

    mus::mustache tmpl(s(source));
    if (!tmpl.is_valid()) {
        message_box("Report template is not valid: " + template_path + " (" +
                        QString::fromStdString(tmpl.error_message()) + ")",
                    "Print", Icon::Error);
        return;
    }

    // A template reads a staging table, never a real table behind a private copy.
    const QString staging = declared_staging_table(source);
    if (!is_staging_table(staging)) {
        message_box("Report template " + template_path + " names " + staging + ", which is no staging table",
                    "Print", Icon::Error);
        return;
    }
    QString title;
    const mus::data data = report_data(staging, heading, names_in_template(source), names_in_rows(source),
                                       any_names_in_template(source), declared_group_column(source), &title);
    const QString html = QString::fromStdString(tmpl.render(data));
    if (title.isEmpty())
        title = QFileInfo(path).fileName();

    if (output_folder.isEmpty()) {
        ReportPreview preview(html, title, QApplication::activeWindow());
        preview.exec();
        return;
    }

    const QString base = QDir(output_folder).filePath(QFileInfo(path).completeBaseName());
    QString error;
    if (!write_text_file(base + ".html", html))
        error = "cannot write " + base + ".html";
    else
        write_report_pdf(ReportPages(html), base + ".pdf", &error);
    if (!error.isEmpty())
        message_box("The report could not be written: " + error, "Print", Icon::Error);
}

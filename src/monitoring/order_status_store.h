#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The stage columns of the order dashboard (grid columns 16 to 35): how far an
// order line's style and job card have got, from the bill of material to the
// invoice.
//
// The statuses of all shown lines are worked out together: one grouped
// statement per source table over the set of job cards (or styles), and the
// quality documents' group codes refreshed once. So a View costs the same
// number of statements for 3 lines as for 3,000.
//
//   OrderStatus status = OrderStatus::look_up(styles, job_cards);
//   QStringList cells = status.cells(style, job_card);   // 20 texts, column 16 first
//   QString cutting = status.cell(CUTTING_COLUMN, style, job_card);
//
// Styles and job cards are compared trimmed and upper-cased on both sides.

constexpr int FIRST_STATUS_COLUMN = 16;
constexpr int LAST_STATUS_COLUMN = 35;
constexpr int STATUS_COLUMN_COUNT = LAST_STATUS_COLUMN - FIRST_STATUS_COLUMN + 1;
constexpr int CUTTING_COLUMN = 29;

// Captions of columns 16 to 35, in order.
const QStringList& status_captions();
// Caption of a grid column 16 to 35; empty for another column.
QString status_caption(int column);
// The quality document group code a document column stands for ("SZS" -> "SZ",
// "TOP" -> "SS", "Insp." -> "INS"); empty when the column is no document column.
QString document_group_of(int column);

// The cutting cell of a job card whose cutting rows have pieces but which never
// had cutting material issued; the dashboard shows it on a red cell.
inline const char* const CUTTING_WITHOUT_ISSUE = "YX";

class OrderStatus {
public:
    // Reads every source table once for these styles and job cards.
    static OrderStatus look_up(const QStringList& styles, const QStringList& job_cards);

    // The texts of columns 16 to 35 for an order line of this style and job card.
    QStringList cells(const QString& style, const QString& job_card) const;
    // The text of one of columns 16 to 35 (empty for another column).
    QString cell(int column, const QString& style, const QString& job_card) const;

private:
    QSet<QString> bom_styles_;
    // (group code, job card) -> status of the newest document
    QHash<QString, QString> documents_;
    // source table -> job cards found in it
    QHash<QString, QSet<QString>> found_;
};

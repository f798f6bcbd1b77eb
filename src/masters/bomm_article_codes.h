#pragma once
#include "core/data/row_stamp.h"

#include <QWidget>

class Field;
class QLabel;
class QPushButton;

// "StyleWise  Sku Code (IF Applicable)": the article code of each size of a
// job card and its carton weights, one bomm_sku row per job card. The packing
// screens keep the style's colour, description and party code on that row too.
class BommArticleCodes : public QWidget {
    Q_OBJECT
public:
    explicit BommArticleCodes(QWidget* parent = nullptr);

    // The job card's codes and weights; empty boxes when it has none.
    void show_article_codes(const QString& job_card);
    // Empty code and weight boxes: no job card shown.
    void clear_all();
    // Stores the boxes on the job card's row, found by the job card as lookups
    // compare it, and adds the row when there is none. The columns the packing
    // screens fill are left as they are. The rows as `loaded` stamped them
    // when they were shown (BomStamps).
    void save_article_codes(const QString& style, const QString& job_card, RowStamp& loaded);
    // Empties the eight code boxes.
    void clear_codes();

    QLabel* band;
    QPushButton* update_button;

signals:
    void update_clicked();

private:
    Field* code_fields_[8] = {};    // "code_0" .. "code_7", one per size
    Field* weight_fields_[3] = {};  // average, empty and packed carton weight
};

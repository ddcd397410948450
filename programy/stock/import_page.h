#pragma once

#include "programy/framework/binder.h"
#include "programy/stock/goods_import.h"

namespace zepo {

/// The goods list's page "Import": cards from a workbook, and another VAT rate for all cards at once.
class ImportPage {
public:
    explicit ImportPage(Pform& form) : m_form(form), ui(form) {}

    /// Makes the controls, which use this object from then on.
    QWidget& content();
    /// The heading of the help about the tool that the user is in.
    QString helpSection() const;

private:
    QWidget& source();
    QWidget& columns();
    QWidget& existingCards();
    QWidget& rateChange();
    Pcombobox& chooser(QString& column, const QString& name, const QString& tip);
    Pcheckbox& computeBox(bool& compute, const QString& column, const QString& name, const QString& tip);

    void chooseFile();
    /// Finds the last column of the chosen sheet.
    void readColumns();
    bool requireFile();
    void importCards();
    std::optional<GoodsImport::Reading> readCards();
    void changeRate();

    /// Tells the user when the workbook cannot be read.
    bool reading(const Action& read);
    void object(const GoodsImport::Objection& objection);
    void focusControl(const QString& name);
    /// Whether it was saved.
    bool save(const Action& write);
    void tell(const QString& done, const QString& counts = {});

    Pform& m_form;
    Binder ui;
    QWidget* m_rateChange = nullptr;
    QString m_path;
    QStringList m_sheets;
    /// Counted from 1.
    int m_sheet = 0;
    /// Of the chosen sheet; 0 where none has been read.
    int m_lastColumn = 0;
    /// The letters of its columns, and at least A to Z.
    Choices m_columns;
    GoodsImport m_import;

    qint64 m_zeSazby = 0;
    qint64 m_naSazbu = 0;
    int m_keptPrice = 1;
};

} // namespace zepo

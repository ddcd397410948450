#pragma once

#include "core/message.h"
#include "programy/framework/binder.h"
#include "programy/payments/definition_file.h"

namespace zepo {

/// The bank series that are not closed.
Choices bankSeries(Database& db);
/// The firm's usual one; empty when it is not among them.
QString activeBankSeries(Database& db);
Pcombobox& bankSeriesBox(Pform& form, Binding series);

/// False, after a message, when no series is chosen to pay from.
bool requireBankSeries(const Pform& form, const QString& series);
Message exportError(const QString& text);
/// False, after a message, when an item of an order to print is in another currency than the firm's.
bool requireFirmCurrency(const Pform& form, const Records& items);
Pcommand& exportButton(Pform& form, Action action);
/// Opens the export dialog on these items. True when it has written the file.
bool exportOrder(Pform& form, const QString& series, QDate splatnost, QDate vystaveno, const Records& items);

/// The choice among the definition files of one kind. It starts on the one that was used last.
class DefinitionChoice {
public:
    DefinitionChoice(Pform& form, const QString& extension, QString setting);

    /// `tip` stands for a description that the file lacks.
    Pcombobox& box(const QString& tip);
    /// Null when there is none.
    const DefinitionFile* chosen() const;
    void remember() const;

private:
    Pform& m_form;
    QString m_setting;
    std::vector<DefinitionFile> m_files;
    QString m_nazev;
};

} // namespace zepo

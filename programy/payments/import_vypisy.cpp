#include "core/bank_account.h"
#include "core/context.h"
#include "platform/short_path.h"
#include "programy/documents/document_columns.h"
#include "programy/documents/pairing_cell.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/mscomdlg.h"
#include "programy/framework/workspace.h"
#include "programy/payments/bank_controls.h"
#include "programy/payments/banking_forms.h"
#include "programy/payments/posted_rows.h"
#include "programy/payments/row_mark.h"
#include "programy/payments/statement_decoder.h"
#include "programy/payments/statement_posting.h"
#include "programy/payments/work_list.h"

#include <QFileInfo>

namespace zepo {
namespace {

constexpr Field<QString> hlavicka{"hlavicka"};

/// Reads a bank's statement and hands its rows to the editor of bank documents. It writes nothing itself.
class ImportVypisy : public WorkList {
public:
    explicit ImportVypisy(const Opening& opening)
        : WorkList(opening, "ImportVypisy", "Import bankovního výpisu", 122)
    {
        setRightClickMenu("rightvypis");
        if (const Choices series = bankSeries(db()); !series.empty())
            m_doklad = m_confirmedSeries = series.front().value.as<QString>();

        const QString where = "Umístění souboru elektronického výpisu";
        m_vyber.named("Vyber1").tip(where).picture("open");
        Pcommand& post = ui.button("Zaúčtuj &označené řádky", [this] { zauctuj(); }).named("Zauctuj");
        post.enabledWhen([this] { return m_postable; });
        Psaybox& path =
            ui.say([this] { return shortenedPath(m_path, 50); }).named("CESTA1").tip(where).chars(44);
        QWidget& source = fields({
            {"Vyberte předpis", m_predpisBox},
            {"Soubor", path, m_vyber},
            {"Banka",
             row({bankSeriesBox(*this, m_doklad).onChange([this] { seriesChosen(); }), "Výpis",
                  ui.number(m_vypis).picture("@Z 999").named("txtVypis").tip("Číslo výpisu"), post})},
        });
        setBody({source}, *new MarkingGrid(*this, columns(), m_rows));
        offerPrint().when([this] { return m_printable; });
    }

    /// The rows with the bank they are read for and the currency of their amounts, which a reader of the
    /// printout would otherwise take for crowns.
    PrintData printData() override
    {
        PrintData data = WorkList::printData();
        const QString mena = bankCurrency(context(), m_doklad);
        QStringList heading;
        if (!m_doklad.isEmpty())
            heading << "Banka " + m_doklad + " – " + bankovniUstav(db(), m_doklad);
        if (m_vypis != 0)
            heading << "výpis " + QString::number(m_vypis);
        heading << "částky v "
                       + (mena == context().oschook.menafirmykod ? context().oschook.menafirmy : mena);
        data.set(hlavicka, heading.join(", "));
        return data;
    }

private:
    void started() override { focusOn(m_vyber); }

    GridColumns columns()
    {
        const GridColumn paid = DocumentColumns(context(), kinds::banka).paidDocument();
        return editableOnly(
            f::parovano,
            {
                stateColumn("Zaúčtovat", "ÚČTOVAT", "Zaúčtováno").tip("Vyberte které řádky chcete zaúčtovat"),
                col(f::datum, "Datum", 10),
                col(f::protiucet, "Číslo protiúčtu", 22),
                col(f::castka, "Částka", 13).picture("999 999 999.99").tip("Částka na bankovním výpisu"),
                col(f::variabilni, "Variabilní", 10).tip("Variabilní symbol"),
                col(f::specificky, "Specifický", 9).tip("Specifický symbol"),
                col(f::text, "Popis", 8).stretch(),
                col(f::parovano, "Doklad", 13)
                    .tip("Výběr dokladu který je hrazen")
                    .text(paid.traits().text)
                    .button([this](int row) { zobrform(row); }),
            });
    }

    void refuse(QWidget& control, const QString& text)
    {
        messagebox(definitionError(text));
        focusOn(control);
    }

    void chooseStatement()
    {
        const bool postable = std::exchange(m_postable, false);
        const QString previous =
            std::exchange(m_path, mscomdlg(*this, {.fileLabel = "Soubor", .acceptLabel = "Otevřít"}));
        refresh();
        if (const QFileInfo file(m_path); !file.isFile() || !file.isReadable())
            return refuse(m_vyber, "Vyberte existující soubor.");
        if (!m_predpis.chosen())
            return refuse(m_predpisBox, "Není vybrán předpis typu importu.");
        m_predpis.remember();

        std::optional<QStringList> telo;
        try {
            telo = readDefinition(m_predpis.chosen()->path);
        } catch (const Error& error) {
            messagebox(definitionError(error.text()));
            return;
        }
        if (!telo) {
            messagebox(definitionError("Soubor předpisu se nepodařilo otevřít."));
            return;
        }
        DecodedStatement statement = readStatementFile(*telo, m_path);
        const auto keepPrevious = [&] {
            m_path = previous;
            m_postable = postable;
            standOnFirstRow();
        };
        if (statement.failure) {
            // Nothing of a file that cannot be read whole; the statement shown before stays as it was.
            keepPrevious();
            messagebox(*statement.failure);
            return;
        }
        if (!confirmHeader(statement))
            return keepPrevious();
        // A row that the books hold already has paid what it pays: the others pair with what is left.
        markPosted(context(), m_doklad, statement.rows);
        vyhledej(context(), statement.rows, m_doklad);
        m_rows = std::move(statement.rows);
        m_headers = {.headers = std::move(statement.headers), .currencies = std::move(statement.currencies)};
        m_confirmedSeries = m_doklad;
        m_postable = m_printable = !m_rows.empty();
        standOnFirstRow();
    }

    /// Asks before a statement of another account or currency than the bank's, one given twice or whose
    /// balances do not follow on from the one before, one whose movements miss the change of its balance or
    /// its turnovers, or movements under no header can be posted.
    bool confirmHeader(const DecodedStatement& statement)
    {
        for (const std::optional<Message>& asked :
             {unheadedQuestion(statement), otherAccountQuestion(statement, m_doklad, seriesAccount()),
              otherCurrencyQuestion(statement, m_doklad, bankCurrency(context(), m_doklad)),
              sequenceQuestion(statement), unbalancedQuestion(statement), turnoverQuestion(statement)}) {
            if (asked && messagebox(*asked) != Button::Ano)
                return false;
        }
        return true;
    }

    QString seriesAccount()
    {
        return db().scalar<QString>("SELECT cislo_uctu FROM druhdokladu WHERE modul = 'B' AND kod = ?",
                                    m_doklad);
    }

    /// A statement read for one bank series and then to be posted into another is asked about as it would
    /// have been when it was read; Ne keeps the series.
    void seriesChosen()
    {
        if (m_doklad != m_confirmedSeries) {
            // Movements of another account may go into the bank all the same, those of another currency not.
            for (const std::optional<Message>& asked :
                 {otherAccountQuestion(m_headers, m_doklad, seriesAccount(),
                                       "Chcete jeho pohyby přesto účtovat do banky " + m_doklad + "?"),
                  otherCurrencyQuestion(m_headers, m_doklad, bankCurrency(context(), m_doklad),
                                        "Chcete přesto zvolit banku " + m_doklad + "?")}) {
                if (asked && messagebox(*asked) != Button::Ano) {
                    m_doklad = m_confirmedSeries;
                    refresh();
                    return;
                }
            }
        }
        // The rows that the new series holds already pay nothing more.
        markPosted(context(), m_doklad, m_rows);
        if (m_doklad != m_confirmedSeries)
            pairForSeries(context(), m_rows, std::exchange(m_confirmedSeries, m_doklad), m_doklad);
    }

    void zobrform(int index)
    {
        Record& row = m_rows.at(index);
        if (const std::optional<PairingChoice> choice =
                choosePaid(workspace(), row[f::castka] >= 0 ? "P" : "V"))
            pairByHand(context(), row, *choice, m_doklad, m_rows);
    }

    void zauctuj()
    {
        std::optional<Parpole> parpole = handOver(context(), m_rows, m_doklad);
        if (!parpole)
            return;
        parpole->vypis = m_vypis;
        const DocumentKind& kind = context().isDoubleEntry() ? kinds::banka : kinds::denik;
        if (!workspace().call(kind.editor, Arguments{"I"}.with(*parpole)).isEmpty())
            markChosenDone(m_rows);
        standOnFirstRow();
    }

    void standOnFirstRow()
    {
        refresh();
        grid().setCurrentRow(0);
        focusOn(grid());
    }

    DefinitionChoice m_predpis{*this, "imp", "ImportVypisy.TYPIMP"};
    Pcombobox& m_predpisBox = m_predpis.box("Soubor předpisu importu bankovního výpisu");
    Pcommand& m_vyber = ui.button("&Vybrat soubor", [this] { chooseStatement(); });
    Records m_rows;
    /// Those of the statement shown.
    DecodedStatement m_headers;
    QString m_path;
    QString m_doklad;
    /// The series into which the statement shown is to be posted, its account asked about.
    QString m_confirmedSeries;
    qint64 m_vypis = 0;
    bool m_postable = false;
    bool m_printable = false;
};

} // namespace

void registerImportVypisy(FormRegistry& registry)
{
    registry.add<ImportVypisy>("import_vypisy");
}

} // namespace zepo

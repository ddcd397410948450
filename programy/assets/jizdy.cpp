/*
 * Shows the trip log as a document list, with a page of statistics and a page that recalculates
 * one vehicle's trips. Rows come from the view and get their costs from fillTripCosts before they
 * are handed on. The recalculation page works on two members: listVehicles() fills the choices and
 * preselects a plate, and recalculate() uses the plate then chosen. Its writing goes through
 * ulozittabulky, and the overviews are refreshed after that succeeds.
 */
#include "core/pairing.h"
#include "programy/assets/trip_log.h"
#include "programy/assets/trips.h"
#include "programy/assets/vehicle.h"
#include "programy/documents/document_list.h"
#include "programy/framework/binder.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/grid_export.h"
#include "programy/framework/saving.h"

#include <QLabel>

namespace zepo {
namespace {

DocumentListDescription tripList(const Context& context)
{
    // Builds the columns that the context has a say in. Together with the onlyIf() below, this
    // settles the set of columns once, when the list is opened.
    const DocumentColumns c(context, kinds::jizdy);
    const GridColumns columns{
        c.date(),
        col(f::spz, "SPZ", 9).picture(platePicture).tip("SPZ vozidla"),
        col(f::text, "Účel jízdy", 24).stretch(),
        col(f::cil, "Cíl jízdy", 22).stretch(),
        col(f::tachometr, "Tachometr", 9).picture("999 999").blankZero().tip("Stav tachometru na počátku"),
        col(f::ujeto, "Ujeto km", 8).picture("999 999").blankZero(),
        col(f::prum_spotr, "Prům.spotřeba", 12).picture("999.99").tip("Průměrná spotřeba").hidden(),
        col(f::cena_paliv, "Cena paliva", 10).picture("999.99").hidden(),
        col(f::nahrady, "Náhrady/km", 10).picture("999.99").tip("Náhrady na kilometr").hidden(),
        col(f::ccaphm, "Pohonné hmoty", 13).hidden(),
        col(f::ccanahrady, "Náhrady", 12).hidden(),
        col(f::celkem, "Celkem", 12),
        c.hiddenWhileEmpty(col(f::stredisko, "Střed.", 6).tip("Středisko"), t::strediska),
        col(f::pendenik, "Peněžní deník", 13)
            .picture(documentNumberPicture)
            .tip("Doklad v peněžním deníku")
            .onlyIf(!context.isDoubleEntry()),
        c.poznamka(),
    };
    return {.kind = kinds::jizdy,
            .objectName = "jizdy",
            .caption = "Deník jízd",
            .helpId = 108,
            .pageTip = "Deník jízd podle výběru",
            .view = pjizdy(),
            .columns = columns};
}

class Jizdy : public DocumentList {
public:
    // The description is made before the base exists, so the context is taken from the opening and
    // not from context().
    explicit Jizdy(const Opening& opening) : DocumentList(opening, tripList(opening.workspace.context()))
    {
        shadeOtherPeriods();
        addStatisticsPage({
            .notice = "Sečítám salda deníku jízd.",
            .periodRow = "Datum dokladu",
            .columns = {col(f::popis, "Popis", 40), col(f::sumcelkem, "Celkem", 14)},
            .lines = [this](const Records& selection) { return tripStatistics(context(), selection); },
        });
        keepOutputsToList();
        addRecalculationPage();
    }

private:
    std::optional<Records> readRows(const ListCondition& condition) override
    {
        // The costs are worked out on the rows just read. Code that used the view directly would
        // miss this step.
        Records trips = description().view.read(db(), condition);
        fillTripCosts(trips);
        return trips;
    }

    bool remove(const Record& trip) override { return deleteTrip(context(), trip[f::citac]); }

    /// These statistics are neither printed nor exported.
    void keepOutputsToList()
    {
        // Withdrawn first and offered anew afterwards; the other way round, the new offers would
        // be taken away too. The export is bound to the list's own grid.
        withdraw(Command::tcmdprint);
        withdraw(Command::tcmdexcel);
        offerListPrint();
        offerOnRow(Command::tcmdexcel, [this] { tcmdexcel(grid()); });
    }

    // Read at each call: the label on the recalculation page keeps the year of its construction,
    // while the question in recalculate() asks again.
    QString year() const { return QString::number(context().obdobirok); }

    void addRecalculationPage()
    {
        const Binder ui(*this);
        const auto hasVehicle = [this] { return !m_spz.isEmpty(); };
        // The choices are passed as a function, since m_vehicles is still empty while the page is
        // being built.
        Pcombobox& vehicle = ui.comboFrom(m_spz, [this] { return m_vehicles; }).chars(12).named("vozidlo");
        Pcommand& start = ui.button("Přepočítat deník jízd", [this] { recalculate(); });
        QWidget& content = column({
            label("Deník jízd může být přepočten podle cen PHM v číselníku 'Ceny PHM'"),
            label("a náhrad za použití soukromého vozidla podle číselníku 'Sazby náhrad za soukr.vozidlo'."),
            label("Přepočten bude pro aktuální účetní rok " + year() + " a vybrané vozidlo."),
            row({"Vozidlo", vehicle.enabledWhen(hasVehicle).tip("Filtr vozidla"),
                 start.enabledWhen(hasVehicle).tip("Přepočte deník jízd podle výběru")}),
        });
        addPage({"Přep&očet", {}, content, [this] { listVehicles(); }});
    }

    void listVehicles()
    {
        // Starts afresh each time, so vehicles that have appeared in the log since are included.
        // The plate chosen before is dropped for the first in the list.
        m_vehicles.clear();
        for (const QString& spz : drivenVehicles(context()))
            m_vehicles.push_back({spz, formatPlate(spz)});
        // With no vehicle driven, this supplies an entry, so that front() below has something to
        // read.
        if (m_vehicles.empty())
            m_vehicles = withEmpty({});
        m_spz = m_vehicles.front().value.as<QString>();
    }

    void recalculate()
    {
        // Repeats the condition of the button, so the method does not rely on how it was called.
        if (m_spz.isEmpty()) {
            messagebox(inputError("Není vybráno žádné vozidlo."));
            return;
        }
        const Message message = question(
            "Přepočítat deník jízd", "Opravdu chcete deník jízd přepočítat?",
            "Bude přepočítán deník jízd za účetní období " + year()
                + " pro vybrané vozidlo. Budou použity hodnoty z číselníků 'Ceny PHM' a 'Náhrady za soukr.vozidlo'.",
            formatPlate(m_spz));
        // Holds its own copy of the plate, so the one written is the one the user was asked about.
        const auto write = [this, spz = m_spz] { recalculateTrips(context(), spz); };
        // The order matters: nothing is written without the user's consent, and a failed save
        // leaves the overviews as they are.
        if (context().confirm(message) && ulozittabulky(context(), write))
            workspace().aktualizujPrehledy();
    }

    Choices m_vehicles;
    // The plate as stored; formatPlate() is applied only where it is shown.
    QString m_spz;
};

} // namespace

void registerJizdy(FormRegistry& registry)
{
    registry.add<Jizdy>("jizdy");
}

} // namespace zepo

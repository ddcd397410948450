/*
 * Provides the editors of a trip and of a trip template from one shared layout. Each editor hands
 * its document to TripForm and then calls layOut() with the record that holds the posting fields:
 * a separate one in a trip, the head itself in a template. isTrip() decides which lines have a
 * control and which boxes are required. Vehicle details and costs are not kept in the form but
 * worked out from the document whenever a box asks for them.
 */
#include "core/trip_cost.h"
#include "programy/assets/head_template.h"
#include "programy/assets/trip.h"
#include "programy/assets/trips.h"
#include "programy/assets/vehicle.h"
#include "programy/documents/doklad.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/lookups.h"
#include "programy/framework/workspace.h"

#include <QLabel>
#include <QTabWidget>

namespace zepo {
namespace {

/// What the editors of a trip and of its template share. A template has no date and no odometer, and
/// requires nothing.
class TripForm : public Doklad {
protected:
    TripForm(const Opening& opening, std::unique_ptr<Document> edited)
        : Doklad(opening, std::move(edited), "Deník jízd")
    {
        setHelpId(108);
    }

    /// `posting` holds `zauctovat`, `doklad` and `analytika`.
    void layOut(Record& posting)
    {
        // Called from the editors' constructors, not from this class's own, because only they know
        // where their document keeps the posting fields.
        QWidget& route = routeFields();
        QWidget& amounts = amountFields();
        // Books with double entry have no cash journal to post to, so the group is not built and
        // `posting` goes unused.
        QWidget* postingGroup = context().isDoubleEntry() ? nullptr : &group({}, postingFields(posting));
        setPages({generalPage(panelRow({route, column({group({}, amounts), postingGroup})}))});
        // The tab widget can be found only after setPages() has made it. Tabs count from 0, so
        // this is the second.
        findChild<QTabWidget*>()->setTabToolTip(1, "Poznámky");
    }

    void focusStart() override { focusFirst(); }

private:
    bool isTrip() const { return !document().isTemplate(); }
    // Looked up at each call, so the type, the name and the allowance box follow the plate as soon
    // as it changes.
    Record vehicle() const { return vehicleOf(db(), tripOf(document())[f::spz]); }
    TripCost cost() const { return tripCost(tripOf(document())); }
    template <typename T>
    Field<T> field(const Field<T>& ofTrip) const
    {
        // A template may keep a trip's field elsewhere in its head. Controls for such fields have
        // to be bound through this function; those bound directly use the same field in both
        // documents.
        return tripFields().in(document(), ofTrip);
    }

    // Returns the same box either way, so that calls can be chained on it.
    Pnabidka& requiredInTrip(Pnabidka& box) const { return isTrip() ? box.musibyt() : box; }

    Ptextbox& figure(const AnyField& shown, const QString& picture, const QString& tip) const
    {
        return ui().number(shown).picture(picture).chars(8).tip(tip);
    }

    QWidget& routeFields()
    {
        const QString distance = "@Z 999 999";
        const QString rate = "@Z 99.99";
        Pnabidka& plate = ui().pick(field(f::spz), lookups::vozidla).picture("!!! !!!!").named("combSPZ");
        Psaybox& type = ui().say([this] { return vehicleCodeName(vehicleTypes(), vehicle()[f::typ]); });
        Psaybox& name = ui().say([this] { return vehicle()[f::popis]; });
        Ptextbox& allowance = figure(f::nahrady, rate, "Náhrady za soukromé vozidlo");
        // In a trip the rate is open only for a vehicle that earns an allowance. A template leaves
        // it open whatever the vehicle.
        allowance.enabledWhen([this] { return !isTrip() || earnsAllowance(vehicle()); });
        // A template passes null in place of the date and odometer controls, because it has
        // neither.
        return fields({
            {"Datum", isTrip() ? &ui().date(f::datum).tip("Datum dokladu") : nullptr},
            {"Vozidlo", requiredInTrip(plate).tip("SPZ vozidla"),
             type.named("typ_vozidla").chars(9).tip("Typ vozidla"),
             name.named("popis").chars(18).wide().tip("Vozidlo")},
            {"Účel jízdy", ui().text(f::text).wide().tip("Účel jízdy")},
            {"Cíl jízdy", ui().text(field(f::cil)).limit(30).wide().tip("Cíl jízdy")},
            {"Tachometr",
             isTrip() ? &figure(f::tachometr, distance, "Stav tachometru na počátku jízdy") : nullptr},
            {"Ujeto km", figure(field(f::ujeto), distance, "Ujeto km")},
            {"Prům spotřeba", figure(field(f::prum_spotr), rate, "Průměrná spotřeba vozidla"),
             label("l / 100km")},
            {"Cena paliva", figure(f::cena_paliv, rate, "Cena paliva"), label("CZK / l")},
            {"Náhrady", allowance, label("CZK / km")},
            {"Středisko", requiredInTrip(ui().pick(f::stredisko, lookups::strediska)).tip("Středisko")},
        });
    }

    QWidget& amountFields()
    {
        // The value is passed as a function and not as a number, so the box can show the costs of
        // the trip as it stands now. Nothing is written back to the document from here.
        const auto amount = [this](const QString& name, const std::function<Money()>& value) -> Psaybox& {
            return ui().say(value).picture("@Z 999 999 999.99").named(name);
        };
        return fields({
            {"Pohonné hmoty", amount("ccaphm", [this] { return cost().fuel; }).tip("Celkem PHM")},
            {"Náhrady", amount("ccanahrady", [this] { return cost().allowance; }).tip("Celkem náhrady")},
            {"Celkem", amount("celkem", [this] { return cost().total(); }).strong().tip("Celkem za doklad")},
        });
    }

    QWidget& postingFields(Record& posting)
    {
        // This binder writes to `posting`, which in a trip is not the head. The document therefore
        // has to be told of each change explicitly, or its rules would not notice these fields.
        Binder controls(*this, posting);
        controls.onChange([this](const AnyField& changed) { document().headChanged(changed); });
        // Refers to the record itself, which has to live as long as the controls. It does, being
        // part of the form's document.
        const auto posts = [&posting] { return posting[f::zauctovat] != 0; };
        Pcheckbox& box = controls.check(f::zauctovat, "Zaúčtovat do Peněžního deníku").named("Zauctovat");
        // Two levels of enabling: the document decides whether the box may be ticked, and the tick
        // decides whether series and category are open.
        box.enabledWhen([this] { return mayPostTrip(document()); })
            .tip("Zaúčtovat doklad do peněžního deníku");
        Pnabidka& series = controls.pick(f::doklad, lookups::druhdokladu.with("PI")).named("cboDoklad");
        Pnabidka& category = requiredInTrip(controls.pick(f::analytika, lookups::analytika.with("V")));
        return column({box, fields({
                                {"Doklad", series.enabledWhen(posts).tip("Číselná řada (druh dokladu)")},
                                {"Analytika", category.enabledWhen(posts).tip("Analytika zaúčtování")},
                            })});
    }
};

class JizdyEditace : public TripForm {
public:
    explicit JizdyEditace(const Opening& opening)
        : TripForm(opening, std::make_unique<Trip>(opening.workspace.context()))
    {
        setObjectName("JizdyEditace");
        // The cast holds because the constructor has just passed a Trip to the base.
        layOut(static_cast<Trip&>(document()).posting);
    }
};

class JizdySablony : public TripForm {
public:
    explicit JizdySablony(const Opening& opening)
        : TripForm(opening, std::make_unique<HeadTemplate>(opening.workspace.context(), kinds::jizdy,
                                                           addTripTemplateRules))
    {
        setObjectName("JizdySablony");
        // A template has no separate posting record, so these controls and the general ones share
        // the head.
        layOut(document().head);
    }

private:
    /// It never goes on to a further template.
    void ulozit() override
    {
        // The base saves first and may already have closed the form, hence the test. An empty
        // navratovykod() also leaves the form open, so the user can go on editing.
        TripForm::ulozit();
        if (!isClosed() && !navratovykod().isEmpty())
            zavrit();
    }
};

} // namespace

void registerJizdyEditors(FormRegistry& registry)
{
    registry.add<JizdyEditace>("jizdy_edit");
    registry.add<JizdySablony>("jizdy_sablony");
}

} // namespace zepo

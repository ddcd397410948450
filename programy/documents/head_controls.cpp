/*
 * Builds the bound controls for a document's head through the form's `ui()` binder and returns
 * them for a caller to lay out. Template state, agenda and kind are read while a control is built
 * and decide which field it binds, which choices it offers and whether it must be filled in.
 * Values that may change later, such as the date or the total, are passed as lambdas that capture
 * the form by reference, so the form has to outlive its controls.
 */
#include "programy/documents/head_controls.h"

#include "programy/documents/amounts.h"
#include "programy/documents/goods.h"
#include "programy/documents/printed_text.h"
#include "programy/documents/rounding.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/lookups.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>

namespace zepo {
namespace {

// A focused memo box grows no taller than this. Its scroll bar is off, so longer text is reached
// with the cursor.
constexpr int mostPrintedTextLines = 8;

// Returns the box in both cases, so that callers can go on chaining settings.
Pnabidka& requiredInDocument(const Doklad& form, Pnabidka& box)
{
    return form.document().isTemplate() ? box : box.musibyt();
}

void fitToText(Peditbox& box)
{
    // Without the focus the box has one line. With it 3 lines of text give 3 and 20 give 8.
    box.lines(box.hasFocus() ? std::clamp(box.document()->lineCount(), 1, mostPrintedTextLines) : 1);
    // Tells the layout that the size hint has changed, so that the neighbouring controls move.
    box.updateGeometry();
}

Peditbox& printedTextBox(Doklad& form, const Field<QString>& field)
{
    // The handler runs long after this call, so it holds a copy of `field` and a reference to the
    // head itself. It reads the value back from the head, passes it through `redukcememo` and
    // stores it in the same field.
    Peditbox& box = form.ui().memo(field).lines(1).onChange(
        [&head = form.document().head, field] { head.set(field, redukcememo(head[field])); });
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(&box, &QPlainTextEdit::textChanged, &box, [&box] { fitToText(box); });
    // The signal reports focus moves of the whole application, hence the test for this box. With
    // the box as context object the connection ends when the box is destroyed, and the captured
    // reference is not used after that.
    QObject::connect(qApp, &QApplication::focusChanged, &box, [&box](QWidget* left, QWidget* entered) {
        if (left == &box || entered == &box)
            fitToText(box);
    });
    return box;
}

// Returns as soon as the menu is open; `round` runs later, if the user picks a step.
void offerRoundingSteps(QWidget& button, const std::function<void(Money)>& round)
{
    // Steps are in crowns: "Deseti haléře" passes 0.10 to `round`, and "Nezaokrouhlovat" passes 0.
    const std::pair<const char*, Money> steps[] = {
        {"Nezaokrouhlovat", 0}, {"Deseti haléře", 0.10_d}, {"Padesáti haléře", 0.50_d}, {"Koruny", 1}};
    auto* menu = new QMenu(&button);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto& [caption, step] : steps) {
        // The menu deletes itself on closing. The queued call belongs to the button, so it still
        // arrives then, from the event loop and not from inside the menu's own handling. `step` is
        // copied because the array is gone by that time.
        QObject::connect(
            menu->addAction(caption), &QAction::triggered, &button, [round, step = step] { round(step); },
            Qt::QueuedConnection);
    }
    menu->popup(button.mapToGlobal(button.rect().bottomLeft()));
    menu->setActiveAction(menu->actions().first());
}

} // namespace

Pnabidka& seriesBox(Doklad& form)
{
    return requiredInDocument(form, form.ui().pick(f::doklad, lookups::druhdokladu))
        .modul([&form] { return form.document().modul(); })
        .tip("Číselná řada (druh dokladu)");
}

QWidget* numberBox(Doklad& form)
{
    if (form.document().isTemplate())
        return nullptr;
    return &form.ui().say(f::cislo).picture("@Z 999 99999").tip("Číslo dokladu");
}

QWidget* accountBox(Doklad& form)
{
    if (form.document().isTemplate() || !form.context().isDoubleEntry())
        return nullptr;
    return &form.ui()
                .say(f::ucet)
                .named("txtUcet")
                .picture(form.context().oschook.countkonto)
                .tip("Účet číselné řady dokladu");
}

// The field comes from the kind, so kinds that keep their date in different fields share this box.
Pdatabox& dateBox(Doklad& form)
{
    return form.ui().date(form.document().kind.date).ultimo([&form] {
        return form.document().head.orEmpty(f::ultimo);
    });
}

Pnabidka& partnerBox(Doklad& form)
{
    const Document& document = form.document();
    // The explicit return type is needed: without it the lambda would return the control by value
    // instead of a reference to it.
    const auto box = [&](const Lookup& lookup) -> Pnabidka& {
        return form.ui().pick(document.partnerField(), lookup).chars(30).wide();
    };
    if (document.agenda.partner == f::odberatel)
        return requiredInDocument(form, box(lookups::adresar.with("Odberatel")))
            .tip("Odběratel podle číselníku");
    if (document.agenda.partner == f::dodavatel)
        return requiredInDocument(form, box(lookups::adresar.with("Dodavatel")))
            .tip("Dodavatel podle číselníku");
    return box(lookups::adresar).tip("Firma podle číselníku");
}

QString partnerLabel(const DocumentKind& kind)
{
    return kind.partner == f::dodavatel ? "Dodavatel" : "Odběratel";
}

Pcombobox& directionBox(Doklad& form)
{
    const Document& document = form.document();
    const Choices sides = document.agenda == kinds::banka ? Choices{{"K", "Kredit"}, {"D", "Debet"}}
                                                          : Choices{{"P", "Příjem"}, {"V", "Výdej"}};
    // A template binds `p_v` itself, with an empty choice added, while a document binds the field
    // its kind names. `kind.direction` can be unset, so outside a template this box is for kinds
    // that have one.
    Pcombobox& box = document.isTemplate() ? form.ui().combo(f::p_v, withEmpty(sides))
                                           : form.ui().combo(document.kind.direction.value(), sides);
    // The tip is set before `toolTip()` is evaluated, so the accessible name gets the same text.
    box.tip(document.agenda == kinds::banka ? "Kredit / Debet" : "Příjem / Výdej")
        .setAccessibleName(box.toolTip());
    return box;
}

Pnabidka& currencyBox(Doklad& form)
{
    return form.ui()
        .pick(f::mena, lookups::meny)
        .modul([&form] { return form.document().date(); })
        .tip("Měna dokladu");
}

Pnabidka& constantSymbolBox(Doklad& form)
{
    return requiredInDocument(form, form.ui().pick(f::konst_symb, lookups::symbol)).tip("Konstantní symbol");
}

QWidget& betweenTexts(Doklad& form, const QString& hlavaTip, QWidget& rows, const QString& pataTip)
{
    QWidget& above = row({"Hlava", printedTextBox(form, f::hlava).tip(hlavaTip)});
    QWidget& below = row({"Pata", printedTextBox(form, f::pata).tip(pataTip)});
    // Gives both labels the same width, so that the two memo boxes start at the same position. It
    // relies on `row` turning its text into a `QLabel`.
    below.findChild<QLabel*>()->setFixedWidth(above.findChild<QLabel*>()->sizeHint().width());
    return column({above, rows, below});
}

Psaybox& totalBox(Doklad& form)
{
    return form.ui()
        .say([&form] { return totalOf(form.document()); })
        .strong()
        .named("txtCelkem")
        .picture("999 999 999.99")
        .tip("Celkem za doklad");
}

Pcheckbox& neZboziBox(Doklad& form)
{
    return form.ui()
        .check(f::nezbozi, "Ne zboží")
        .enabledWhen([&form] { return anyGoods(form.document()); })
        .tip("Neúčtovat zboží do skladových pohybů");
}

Pcommand& roundingButton(Doklad& form, std::function<void(Money step)> round)
{
    if (!round)
        round = [&form](Money step) { roundTotal(form.document(), step); };
    // The rows are read after `round` has run, since it may change them. The focus goes to the
    // text of the last row, index 2 of 3 rows, so the document must have at least one.
    const auto roundAndShow = [&form, round](Money step) {
        round(step);
        form.refresh();
        form.grid()->nastfocus(textField(form.document().rows.back()), int(form.document().rows.size()) - 1);
    };
    const auto press = [&form, roundAndShow] {
        // The button does not exist yet when this lambda is made, so it is looked up by name at
        // the press. The name must stay equal to the one given to `named()` below.
        offerRoundingSteps(*form.findChild<QWidget*>("PcommandZaokr"), roundAndShow);
    };
    return form.ui()
        .button("Zaokrou&hlení", press)
        .named("PcommandZaokr")
        .tip("Zaokrouhlí celkovou částku faktury");
}

} // namespace zepo

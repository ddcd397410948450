/*
 * Builds the four editors of assets: a card and a template form for long-term assets, and the same
 * pair for small ones. A card and its template share one layout; the document passed to the
 * constructor decides which controls exist and which field a control is bound to. Only the
 * long-term card has a grid of movements and the button that computes depreciation. The work on
 * data is left to the document, and the form refreshes and places the focus afterwards.
 */
#include "programy/assets/asset_forms.h"
#include "programy/assets/head_template.h"
#include "programy/assets/long_term_asset.h"
#include "programy/assets/movement_columns.h"
#include "programy/assets/related_documents_page.h"
#include "programy/assets/small_asset.h"
#include "programy/documents/head_controls.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/lookups.h"
#include "programy/framework/workspace.h"

namespace zepo {
namespace {

/// The controls of both kinds of card and of their templates. Those that a template lacks are null there.
class AssetForm : public Doklad {
protected:
    AssetForm(const Opening& opening, std::unique_ptr<Document> document, const QString& title,
              const TemplateFields& fields)
        : Doklad(opening, std::move(document), title), m_fields(fields)
    {}

    template <typename T>
    Field<T> own(const Field<T>& field) const
    {
        // Name, reason, count and unit price go through here, so that one layout can serve a card
        // and a template: m_fields picks the field that belongs to the document at hand.
        return m_fields.in(document(), field);
    }

    Items identityLine()
    {
        QWidget* number =
            isCard() ? &ui().say(f::cislo).picture("@LZ 99999").tip("Inventární číslo") : nullptr;
        return {"Doklad", seriesBox(*this), "Inv.číslo", number};
    }

    Items nameLine(const QString& tip)
    {
        return {"Název", ui().text(own(f::nazev)).chars(30).wide().tip(tip)};
    }

    QWidget* cardDate(const Field<QDate>& field, const QString& tip)
    {
        return isCard() ? &ui().date(field).tip(tip) : nullptr;
    }

    Items placeLine()
    {
        QWidget* placement =
            isCard() ? &ui().pick(f::umisteni, lookups::umisteni).tip("Umístění majetku") : nullptr;
        return {"Středisko", ui().pick(f::stredisko, lookups::strediska).tip("Středisko"), "Umístění",
                placement};
    }

    Items disposalLine() { return {"Vyřazeno", cardDate(f::vyrazeno, "Datum vyřazení z evidence")}; }

    Items reasonLine()
    {
        return {"Důvod vyřazení",
                ui().text(own(f::zpusob)).chars(20).wide().tip("Důvod vyřazení z evidence")};
    }

private:
    // Asked of the document rather than of the form's class, so the line builders need no versions
    // of their own for templates.
    bool isCard() const { return !document().isTemplate(); }

    // Held by reference, so the fields must outlive the form; both derived classes pass a static
    // member of their document class.
    const TemplateFields& m_fields;
};

class LongTermAssetForm : public AssetForm {
protected:
    LongTermAssetForm(const Opening& opening, std::unique_ptr<Document> document)
        : AssetForm(opening, std::move(document), "Dlouhodobý majetek", LongTermAsset::templateFields)
    {
        setHelpId(longTermAssetsTopic);
    }

    // The card and the template editor both call this. On a template the inventory number, the
    // dates and the placement come back as null, while the name, the rate, the centre and the
    // reason stay.
    QWidget& head()
    {
        // Two panels leave the movements room in a low window.
        return panelRow({
            fields({
                identityLine(),
                nameLine("Název dlouhodobého majetku"),
                {"Pořízeno", cardDate(f::porizeno, "Datum pořízení"), "Zařazeno",
                 cardDate(f::zarazeno, "Datum zařazení do užívání")},
                {"Odpisová sazba",
                 ui().pick(f::odp_skup, lookups::odpsaz).musibyt().tip("Kód odpisové sazby")},
            }),
            fields({placeLine(), disposalLine(), reasonLine()}),
        });
    }
};

class MajetekEdit : public LongTermAssetForm {
public:
    explicit MajetekEdit(const Opening& opening)
        : LongTermAssetForm(opening, std::make_unique<LongTermAsset>(opening.workspace.context()))
    {
        setObjectName("MajetekEdit");
        setPages({generalPage(column({head(), movements()})), relatedDocumentsPage(*this, card())},
                 {ui().button("&Vypočítat odpisy", [this] { computeDepreciation(); })
                      .tip("Vypočítá odpisy podle odpisové sazby")});
        setWindowStyle({.characters = {124, 34}});
    }

private:
    // The cast holds because the constructor of this class always creates a LongTermAsset. The
    // template form has a HeadTemplate instead, which is why the movements are handled here and
    // not in the shared base.
    LongTermAsset& card() const { return static_cast<LongTermAsset&>(document()); }

    QWidget& movements()
    {
        QWidget& rows = rowGrid(assetMovementColumns("Účetní případ", "Koeficient odpisu"));
        offer(Command::tcmdnew, [this] { addMovement(); }).within(rows);
        // Movements are ordered by date and then by kind, so a change of either can move the row.
        // placeMovement() returns the row's new position, and the cursor must follow it: if row 3
        // moves to 1, staying on 3 would leave the user typing into another movement.
        const auto keepInOrder = [this](Record&) {
            grid()->setCurrentRow(card().placeMovement(grid()->currentRow()));
        };
        card().onRowChange(f::datum, keepInOrder);
        card().onRowChange(f::kod, keepInOrder);
        return rows;
    }

    void addMovement()
    {
        // The control in use must be left first; if that is refused, no movement is added and the
        // form stays as it is.
        if (!leaveControl())
            return;
        const int row = card().addMovement();
        // The grid has to show the new row before the focus can be put on it.
        refresh();
        grid()->nastfocus(f::datum, row);
    }

    void computeDepreciation()
    {
        // The form is refreshed even after a refusal. Success and a refusal that concerns a row
        // both lead to the grid, where the refused field or the date gets the focus; a refusal
        // without a row leads to its field in the head, or leaves the focus alone if it names
        // none. A refusal that has a row must therefore name a field too, since it is read there
        // without a test.
        const std::optional<Refusal> refusal = card().computeDepreciation();
        refresh();
        if (!refusal || refusal->row) {
            focusOn(*grid());
            grid()->nastfocus(refusal ? *refusal->field : f::datum, 0);
        } else if (refusal->field) {
            focusField(*refusal->field);
        }
    }
};

// Edits only the head of a long-term card, so it has one page, without movements, related
// documents or the depreciation button.
class MajetekSablony : public LongTermAssetForm {
public:
    explicit MajetekSablony(const Opening& opening)
        : LongTermAssetForm(opening, std::make_unique<HeadTemplate>(opening.workspace.context(), kinds::im))
    {
        setObjectName("MajetekSablony");
        setPages({generalPage(head())});
    }
};

class SmallAssetForm : public AssetForm {
protected:
    SmallAssetForm(const Opening& opening, std::unique_ptr<Document> document)
        : AssetForm(opening, std::move(document), "Drobný majetek", SmallAsset::templateFields)
    {
        setHelpId(smallAssetsTopic);
    }

    Page general()
    {
        const QString amount = "@Z 999 999 999.99";
        // The total is computed whenever it is shown and has no field to edit. It takes the
        // document as an argument, so it also works on a template, which is no SmallAsset.
        const auto total = [this] { return SmallAsset::total(document()); };
        return generalPage(fields({
            identityLine(),
            nameLine("Název drobného majetku"),
            {"Pořízeno", cardDate(f::porizeno, "Datum pořízení")},
            {"Počet kusů", ui().number(own(f::pocet_kusu)).picture("@Z 999 999").tip("Počet jednotek")},
            {"Cena za kus", ui().number(own(f::cena_kus)).picture(amount).tip("Cena za jednotku")},
            {"Cena celkem", ui().say(total).picture(amount).named("celkem").tip("Celkem cena za jednotky")},
            placeLine(),
            disposalLine(),
            reasonLine(),
        }));
    }
};

class DkpEdit : public SmallAssetForm {
public:
    explicit DkpEdit(const Opening& opening)
        : SmallAssetForm(opening, std::make_unique<SmallAsset>(opening.workspace.context()))
    {
        setObjectName("DkpEditace");
        // The cast holds because the document was created as a SmallAsset just above.
        setPages({general(), relatedDocumentsPage(*this, static_cast<SmallAsset&>(document()))});
    }
};

class DkpSablony : public SmallAssetForm {
public:
    // The small asset template passes its own rules to HeadTemplate, which the long-term one does
    // without.
    explicit DkpSablony(const Opening& opening)
        : SmallAssetForm(opening, std::make_unique<HeadTemplate>(opening.workspace.context(), kinds::dkp,
                                                                 addSmallAssetTemplateRules))
    {
        setObjectName("DkpSablony");
        setPages({general()});
    }
};

} // namespace

void registerAssetEditors(FormRegistry& registry)
{
    registry.add<MajetekEdit>("majetek_edit");
    registry.add<MajetekSablony>("majetek_sablony");
    registry.add<DkpEdit>("dkp_edit");
    registry.add<DkpSablony>("dkp_sablony");
}

} // namespace zepo

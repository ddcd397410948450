#include "core/context.h"
#include "programy/codelists/code_list_forms.h"
#include "programy/codelists/cost_centres.h"
#include "programy/codelists/named_code_editor.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/form_registry.h"
#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {
namespace {

constexpr int topic = 163;
constexpr int longestName = 15;

qint64 countCentres(Database& db)
{
    return db.scalar<qint64>("SELECT count(*) FROM strediska");
}

class StrediskaEdit : public NamedCodeEditor {
public:
    explicit StrediskaEdit(const Opening& opening)
        : NamedCodeEditor(opening, &t::strediska, "Středisko", topic, longestName)
    {}

private:
    void write(Record& centre) override
    {
        if (centre.isNew() && countCentres(db()) == 0)
            stampFirstCentre(context(), centre[f::kod]);
        db().save(centre);
    }
};

CodeList strediska()
{
    const GridColumns columns{
        col(f::kod, "Kód", 5).tip("Kód střediska").sorted(),
        col(f::nazev, "Název", 30).tip("Název střediska").stretch(),
    };
    return {
        .list = {.objectName = "Střediska",
                 .caption = "Střediska",
                 .helpId = topic,
                 .key = f::kod,
                 .columns = columns},
        .table = t::strediska,
        .editor = "strediska_edit",
        .title = f::nazev,
    };
}

class Strediska : public Ciselnik {
public:
    explicit Strediska(const Opening& opening) : Ciselnik(opening, strediska()) {}

private:
    Message deleteQuestion(const Record& row) const override
    {
        Message message = Ciselnik::deleteQuestion(row);
        m_askedAboutLast = countCentres(db()) == 1;
        if (m_askedAboutLast) {
            message.text = "Opravdu vymazat středisko ?";
            message.expanded =
                "Vymazáním tohoto střediska se program přepne do stavu účtování bez středisek. Střediska budou ze všech dokladů odstraněna.";
        }
        return message;
    }

    void remove(const Record& row) override
    {
        // Another workstation may have added or renamed a centre while the question stood.
        if (m_askedAboutLast && !db().find(t::strediska, "kod <> ?", row[f::kod]))
            clearCentres(db());
        Ciselnik::remove(row);
    }

    mutable bool m_askedAboutLast = false;
};

} // namespace

void registerStrediska(FormRegistry& registry)
{
    registry.add<Strediska>("strediska");
    registry.add<StrediskaEdit>("strediska_edit");
}

} // namespace zepo

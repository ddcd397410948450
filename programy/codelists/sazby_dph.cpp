/*
 * Provides the list of VAT rates and the editor of one rate, tied together by the form name
 * "sazby_dph_edit". The table holds only the code of the rate's kind; its wording comes from a
 * shipped table that both forms read through `rateKinds`. The editor offers the wordings as
 * choices, and the list puts them into the rows after reading.
 */
#include "platform/shipped.h"
#include "programy/codelists/code_list_forms.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/record_editor.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <QLabel>

namespace zepo {
namespace {

constexpr int topic = 162;

// The shipped table is read at the first call and kept for the life of the program, so the
// reference stays valid for both forms.
const Choices& rateKinds()
{
    static const Choices kinds =
        choicesOf(shippedTable("typ_sazby_dph", {f::typ, f::popis}), f::typ, f::popis);
    return kinds;
}

class SazbyDphEdit : public RecordEditor {
public:
    explicit SazbyDphEdit(const Opening& opening) : RecordEditor(opening, t::sazby_dph, f::sazba)
    {
        setWindowTitle("Sazby DPH");
        setHelpId(topic);
        setBody(fields({
            {"Sazba", ui.number(f::sazba), label("%")},
            {"Typ sazby", ui.combo(f::typ, rateKinds())},
            {ui.check(f::uzavreno, "Uzavřeno")},
        }));
    }

private:
    // Zero is a valid rate, a negative one is refused. The rate itself is the key, so two entries
    // may not share one even when their kinds differ.
    bool check() override
    {
        if (record[f::sazba] < 0)
            return refuse(f::sazba, inputError("Sazba DPH nemůže být záporná."));
        return !isTaken(f::sazba)
               || refuse(f::sazba,
                         inputError(
                             "Sazba v číselníku již existuje !",
                             "Sazba v číselníku musí být unikátní, nemůže se opakovat. Zvolte jinou sazbu."));
    }
};

CodeList sazbyDph()
{
    const GridColumns columns{
        col(f::sazba, "Sazba %", 8).picture("99"),
        col(f::popis, "Typ sazby", 20).stretch(),
    };
    // `popis` serves as the title here although the table is not its source: `SazbyDph::readRows`
    // has to fill it in.
    return {
        .list = {.caption = "Sazby DPH",
                 .helpId = topic,
                 .key = f::sazba,
                 .columns = columns,
                 .afterDeletingLast = Grid::Step::First},
        .table = t::sazby_dph,
        .editor = "sazby_dph_edit",
        .title = f::popis,
        .prints = false,
    };
}

// Differs from a plain code list only in reading, where each row gets the wording of its kind.
class SazbyDph : public Ciselnik {
public:
    explicit SazbyDph(const Opening& opening) : Ciselnik(opening, sazbyDph()) {}

private:
    std::optional<Records> readRows(const ListCondition& condition) override
    {
        Records rates = description().view.read(db(), condition);
        for (Record& rate : rates) {
            // A code that the shipped table does not know gives a negative index. It must not be
            // used to look up the choice, so such a row is shown with an empty wording.
            const int kind = indexOfChoice(rateKinds(), rate[f::typ]);
            rate.put(f::popis, kind < 0 ? QString() : rateKinds()[kind].text);
        }
        return rates;
    }
};

} // namespace

void registerSazbyDph(FormRegistry& registry)
{
    registry.add<SazbyDph>("sazby_dph");
    registry.add<SazbyDphEdit>("sazby_dph_edit");
}

} // namespace zepo

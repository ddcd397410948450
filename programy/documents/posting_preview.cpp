/*
 * Sums the journal lines that a document would produce into debit and credit turnovers. Each line
 * is added twice, once for its debit account and once for its credit account, so 100 debited to
 * one account and credited to another gives two records.
 */
#include "programy/documents/posting_preview.h"

#include "core/journal.h"

#include <array>
#include <map>

namespace zepo {
namespace {

class Turnovers {
public:
    void add(const Record& line, const Field<QString>& account, const Field<QString>& centre,
             const Field<Money>& side)
    {
        // A line may lack the account of one side; that side then adds no record, and neither does
        // a zero amount.
        if (line[account].isEmpty() || line[f::castkacz].isZero())
            return;
        // A new key creates an empty Record, which the missing `ucet` below reveals. Both sides
        // start at 0, so a record with only a debit still has a credit.
        Record& sums = m_sums[{line[account], line[centre], line[f::zakazka], line[f::variabilni]}];
        if (!sums.has(f::ucet)) {
            sums.put(f::ucet, line[account]).put(f::stredisko, line[centre]);
            sums.put(f::zakazka, line[f::zakazka]).put(f::variabilni, line[f::variabilni]);
            sums.put(f::castka_md, 0).put(f::castka_dal, 0);
        }
        sums.set(side, sums[side] + line[f::castkacz]);
    }

    Records inOrder() const
    {
        Records result;
        for (const auto& [key, sums] : m_sums)
            result.push_back(sums);
        return result;
    }

private:
    std::map<std::array<QString, 4>, Record> m_sums;
};

} // namespace

Records zauctovani(const Document& document)
{
    Turnovers turnovers;
    for (const Record& line : journalLines(document.context, document.kind, document)) {
        turnovers.add(line, f::madati, f::str_madati, f::castka_md);
        turnovers.add(line, f::dal, f::str_dal, f::castka_dal);
    }
    return turnovers.inOrder();
}

} // namespace zepo

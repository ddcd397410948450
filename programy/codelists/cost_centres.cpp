/*
 * Moves a firm's documents between having no cost centres and having them throughout.
 * stampFirstCentre runs one update for each entry of stamps(), which says which field to fill and
 * in which rows; clearCentres instead follows the declared relations to the table of centres.
 * Neither opens a transaction, so a failure half way is the caller's to roll back.
 */
#include "programy/codelists/cost_centres.h"

#include "core/context.h"
#include "core/dialogue.h"
#include "schema/fields.h"
#include "schema/relations.h"
#include "schema/tables.h"

namespace zepo {
namespace {

struct Stamp {
    const Table& table;
    Field<QString> field = f::stredisko;
    // Holds for every row, so a table listed by name alone is stamped throughout.
    QString where = "1";
};

// Only accounts of kind "V" call for a centre. The text is an SQL condition on the given column,
// to be joined into a larger one.
QString isResultAccount(const Field<QString>& account)
{
    return account.name() + " IN (SELECT osnova.ucet FROM osnova WHERE osnova.druh = 'V')";
}

/// A money row posts its exchange difference to its own account, which may ask for a centre where the
/// row's account does not; the row must then carry the centre that its journal line gets.
QString isMoneyRowForResult()
{
    return '(' + isResultAccount(f::ucet) + " OR (rozdilkurz <> 0 AND " + isResultAccount(f::ucet_kurz)
           + "))";
}

// The journal and internal documents appear twice because debit and credit have separate centres.
// In double entry, received invoices go by the first digit: a row on 518000 is stamped, one on
// 042000 is not.
std::vector<Stamp> stamps(bool doubleEntry)
{
    const QString hasBase = "zaklad <> 0";
    return {
        {t::denik_r, f::stredisko, hasBase},
        {t::dodaci_r, f::stredisko, hasBase},
        {t::denik, f::str_madati, isResultAccount(f::madati)},
        {t::denik, f::str_dal, isResultAccount(f::dal)},
        {t::banka_r, f::stredisko, isMoneyRowForResult()},
        {t::pokladna_r, f::stredisko, isMoneyRowForResult()},
        {t::interni_r, f::str_madati, isResultAccount(f::madati)},
        {t::interni_r, f::str_dal, isResultAccount(f::dal)},
        {t::fa_prijate_r, f::stredisko, doubleEntry ? "ucet GLOB '[5689]*'" : hasBase},
        {t::fa_vydane_r, f::stredisko, doubleEntry ? isResultAccount(f::ucet) : hasBase},
        {t::jizdy},
        {t::ost_pohledavky},
        {t::ost_zavazky},
        {t::leasing_m},
        {t::dkp},
        {t::im_m},
    };
}

} // namespace

void stampFirstCentre(const Context& context, const QString& kod)
{
    const WorkNotice notice(context.dialogue(), "Zavádím střediska do všech agend.");
    for (const auto& [table, field, where] : stamps(context.isDoubleEntry()))
        context.db().exec(QString("UPDATE %1 SET %2 = ? WHERE %3").arg(table.name(), field.name(), where),
                          kod);
}

void clearCentres(Database& db)
{
    // Any child field declared as a relation to `strediska` is emptied without a change here,
    // whereas stamps() needs an entry of its own.
    for (const Relation& relation : relations()) {
        if (relation.parent == &t::strediska)
            db.exec(QString("UPDATE %1 SET %2 = '' WHERE %2 <> ''")
                        .arg(relation.child->name(), relation.field.name()));
    }
}

} // namespace zepo

#pragma once

#include "platform/record.h"

#include <QDate>

// The arithmetic of the window "Kalkulačky".

namespace zepo {

class Database;

namespace f {

inline constexpr Field<QString> sazba_text{"sazba"};
inline constexpr Field<Money> bankovka{"bankovka"};
inline constexpr Field<qint64> pocet_bankovek{"mnozstvi"};

} // namespace f

/// The open rates above zero, ascending.
std::vector<qint64> calculatorRates(Database& db);

/// Three rows of `sazba`, `celkem`, `zaklad` and `dph` for each rate: the amount as the base, as the total,
/// and as the total with VAT by the coefficient.
Records vatRows(const std::vector<qint64>& rates, Money amount);

/// The rates are amounts of the foreign currency for `unit` units of the firm's.
struct Conversion {
    enum class From { Foreign, Home };

    Money foreign;
    Money home;
    Decimal rate = 1;
    qint64 unit = 1;
    Decimal earlierRate = 1;
    Money earlierForeign;
    Money earlierHome;
    From from = From::Foreign;

    /// Works out the other amounts from the given one, each in one step so that no rounding adds up.
    void convert();
};

struct Penalty {
    Money owed;
    /// Per cent a day.
    Decimal rate;
    QDate due;
    QDate until;
    qint64 days = 0;
    Money amount;

    void countDays() { days = due.daysTo(until); }
    void moveDueDate() { due = until.addDays(-days); }
    void compute() { amount = Decimal::mulDiv(owed * days, rate, 100, 2); }
};

/// The fewest notes and coins that make the total: a row of `bankovka`, `mnozstvi` and `castka` for each.
Records vycetka(Money total);

/// Works out each row's amount from its count, and returns their sum.
Money recount(Records& denominations);

} // namespace zepo

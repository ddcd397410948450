#pragma once

#include "tests/support/books.h"

namespace zepo {

/// A private car, the firm's van and a vehicle of which nothing is known. Prices and rates rise on 1 June.
inline void addFleet(Database& db)
{
    db.execScript("DELETE FROM phm; DELETE FROM nahrady");
    db.insert(make(t::phm, "datum=2026-01-01|natural=30|nafta=28"));
    db.insert(make(t::phm, "datum=2026-06-01|natural=40|nafta=38"));
    db.insert(make(t::nahrady, "datum=2026-01-01|os_auto=4|nakl_auto=8"));
    db.insert(make(t::nahrady, "datum=2026-06-01|os_auto=5|nakl_auto=10"));
    db.insert(make(t::vozidla, "spz=1AB2345|popis=Kombi|typ=S|druh=O|palivo=N|spotreba=6"));
    db.insert(make(t::vozidla, "spz=2CD6789|popis=Dodávka|typ=F|druh=N|palivo=F|spotreba=10"));
    db.insert(make(t::vozidla, "spz=3EF0001|popis=Půjčené"));
}

} // namespace zepo

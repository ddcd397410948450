#pragma once

#include "schema/fields.h"

namespace zepo {

/// The fields of an internal document's row that its template keeps under other names.
struct InternalLine {
    Field<QString> popis;
    Field<Money> castka;
    Field<Money> castkacz;
    Field<QString> madati;
    Field<QString> str_madati;
    Field<QString> dal;
    Field<QString> dph_radek;
};

inline constexpr InternalLine documentLine{f::popis,      f::castka, f::castkacz, f::madati,
                                           f::str_madati, f::dal,    f::dph_radek};
inline constexpr InternalLine templateLine{f::text,      f::zaklad,   f::zakladcz,     f::ucet,
                                           f::stredisko, f::ucet_dph, f::dph_radek_int};

} // namespace zepo

/*
 * Spells a whole number in Czech by splitting it into groups of three digits. `czechWords` takes
 * the groups from the lowest up, `groupInWords` spells each one that is not zero with the name of
 * its power of a thousand, and the text grows at its front.
 */
#include "platform/czech_words.h"

#include <array>

namespace zepo {
namespace {

constexpr std::array belowTwenty{"",        "jeden",    "dva",      "tři",     "čtyři",
                                 "pět",     "šest",     "sedm",     "osm",     "devět",
                                 "deset",   "jedenáct", "dvanáct",  "třináct", "čtrnáct",
                                 "patnáct", "šestnáct", "sedmnáct", "osmnáct", "devatenáct"};
constexpr std::array tens{"",        "",        "dvacet",    "třicet",   "čtyřicet",
                          "padesát", "šedesát", "sedmdesát", "osmdesát", "devadesát"};
constexpr std::array hundreds{"",       "jednosto", "dvěstě",  "třista", "čtyřista",
                              "pětset", "šestset",  "sedmset", "osmset", "devětset"};

/// A power of a thousand, in the forms that follow one, two to four, and more.
struct Order {
    const char* one;
    const char* few;
    const char* many;
    bool feminine;
};

// Indexed from the lowest group. Seven groups hold even the largest quint64, which starts with 18
// trillions of the long scale.
constexpr std::array<Order, 7> orders{{
    {"", "", "", true}, // koruna
    {"tisíc", "tisíce", "tisíc", false},
    {"milion", "miliony", "milionů", false},
    {"miliarda", "miliardy", "miliard", true},
    {"bilion", "biliony", "bilionů", false},
    {"biliarda", "biliardy", "biliard", true},
    {"trilion", "triliony", "trilionů", false},
}};

QString groupInWords(int group, const Order& order)
{
    const int rest = group % 100;
    // Numbers below twenty are one word, so `tens` is empty for 0 and 1: 312 gives "třista",
    // nothing, "dvanáct".
    const int last = rest < 20 ? rest : rest % 10;
    QString lastWord = belowTwenty[last];
    // A lone 1 follows the gender of its order, "jedentisíc" but "jednamiliarda"; 21 ends in
    // "jedna" with either.
    if (last == 1 && (order.feminine || group > 1))
        lastWord = "jedna";
    else if (group == 2 && order.feminine)
        lastWord = "dvě";
    const char* orderWord = group == 1 ? order.one : group < 5 ? order.few : order.many;
    return QString(hundreds[group / 100]) + tens[rest / 10] + lastWord + orderWord;
}

} // namespace

QString czechWords(quint64 number)
{
    QString words;
    for (const Order& order : orders) {
        if (const int group = int(number % 1000))
            words.prepend(groupInWords(group, order));
        number /= 1000;
    }
    return words;
}

} // namespace zepo

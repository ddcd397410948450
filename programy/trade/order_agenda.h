#pragma once

#include "core/document_kind.h"

namespace zepo {

/// How the two kinds of order differ in their list, their editor and their template.
struct OrderAgenda {
    const DocumentKind& kind;
    /// The list's object name.
    const char* listName;
    /// The editors' object name, without "Edit" or "Sablony".
    const char* formName;
    const char* caption;
    int helpId;
    const char* pageTip;
    /// The caption of the document's date, in the head and in the list.
    const char* dateCaption;
    const char* dateTip;
    const char* priceCaption;
    const char* priceTip;
    /// What "Vytvoř fakturu" makes, and the mode of its editor.
    const DocumentKind& invoice;
    const char* invoiceMode;
};

inline constexpr OrderAgenda ordersReceived{
    .kind = kinds::nabidka,
    .listName = "NABIDKY",
    .formName = "Nabidky",
    .caption = "Objednávky přijaté",
    .helpId = 194,
    .pageTip = "Deník nabídek podle výběru",
    .dateCaption = "Přijato",
    .dateTip = "Datum příjmu objednávky od zákazníka",
    .priceCaption = "Kusová cena",
    .priceTip = "Kusová cena za jednotku",
    .invoice = kinds::fa_vydane,
    .invoiceMode = "T",
};

inline constexpr OrderAgenda ordersSent{
    .kind = kinds::objednavky,
    .listName = "OBJEDNAVKY",
    .formName = "Objednavky",
    .caption = "Objednávky vydané",
    .helpId = 135,
    .pageTip = "Deník objednávek podle výběru",
    .dateCaption = "Vystaveno",
    .dateTip = "Datum vystavení dokladu",
    .priceCaption = "Nákupní cena",
    .priceTip = "Nákupní cena od dodavatele",
    .invoice = kinds::fa_prijate,
    .invoiceMode = "O",
};

} // namespace zepo

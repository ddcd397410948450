#pragma once

#include "platform/database.h"

namespace zepo {

/// A row of `vozidla`; an empty one when no vehicle has the plate.
Record vehicleOf(Database& db, const QString& spz);
/// Only trips in a private vehicle can be posted to the cash journal.
bool isPrivateVehicle(const Record& vehicle);
/// The firm's own vehicles earn none.
bool earnsAllowance(const Record& vehicle);
/// The picture of a number plate, in capitals with a blank after the third place: "1AB 2345".
inline const QString platePicture = QStringLiteral("!!! 9999");
/// "1AB 2345".
QString formatPlate(const QString& spz);

/// Gives the trip the vehicle's consumption, and the fuel price and allowance rate in force on its date.
/// Where the vehicle or the rates name none, the trip keeps its own.
void takeVehicleRates(Database& db, Record& trip);

// The shipped tables `typ_vozidla`, `druh_vozidla` and `palivo`, each of `kod` and `popis`.

const Records& vehicleTypes();
const Records& vehicleKinds();
const Records& vehicleFuels();
/// Empty for a code that the table lacks.
QString vehicleCodeName(const Records& table, const QString& kod);

} // namespace zepo

#pragma once

// The ledger objects: bookings, their collection, accounts and the account tree.
#include "BuchungU.h"
#include "BuchungenU.h"
#include "KontoBaumU.h"
#include "KontoU.h"

// The index route of the app: the start screen picks the first screen.
#include "app/screens/baslangic/kapi_ekrani.h"
#include "app/ui/ekran_kaydi.h"

TABVELA_EKRAN("", tabvela::screens::baslangic::BaslangicEkrani);

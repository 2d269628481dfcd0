// The data functions a screen calls, from one header: the local reactive
// reads when the page has a local database, their online twins when it has
// none (the writes that have an online twin choose in their domains). The
// choice is made once per page, at its first use (or when the start-up fixes
// it), so a screen's hooks never change kind between renders and a screen
// cannot tell which it got.
#pragma once

#include <optional>
#include <string>

#include "app/data/adisyon/okumalar.h"
#include "app/data/hub/kaynak.h"
#include "app/data/kasa/okumalar.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/odeme/okumalar.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"
#include "app/ui/soz.h"

namespace tabvela::data::hub {

// The domains' reads choose for themselves (app/data/tanim: declared reads
// and hand-written pairs); they are here under the hub's names too, so a
// screen keeps one header.
using adisyon::useAreaList;
using adisyon::useOpenTabForTable;
using adisyon::useSalonDekor;
using adisyon::useTab;
using adisyon::useTabItems;
using adisyon::useTables;
using kasa::useCihazKasaCekmecesi;
using kasa::useKasaCekmeceleri;
using katalog::useCategories;
using odeme::useOdemeYontemleri;
using odeme::usePayments;
using odeme::useTabBahsis;
using katalog::useComboBilesenleri;
using katalog::useComboSecenekleri;
using katalog::useFiyatListeKalemleri;
using katalog::useIndirimGrupHaritasi;
using katalog::useIptalSebepleri;
using katalog::useMenuButonlar;
using katalog::useMenuEkranlar;
using katalog::useMenuYayinlari;
using katalog::useModifierGruplari;
using katalog::useModifierSecenekleri;
using katalog::useOrderProfilleri;
using katalog::usePosMenuler;
using katalog::useProducts;
using katalog::useTanimliIndirimler;
using katalog::useUretimTalimatlari;
using katalog::useUretimTalimatSecenekleri;
using katalog::useUrunModifierBaglari;
using katalog::useUrunTalimatBaglari;
using katalog::useUrunVergiBaglari;
using data::useBahsisAyari;
using data::useBarHesabiKullan;
using data::useBekletIzni;
using data::useBolmeKullan;
using data::useCihazPosAyari;
using data::useGirisEkrani;
using data::useHareketsizEsik;
using data::useKapaliProfiller;
using data::useKdsKullan;
using data::useMasaGorunum;
using data::useServisAkisi;
using data::useSiparisSonrasi;
using data::useUrunSutun;
using data::useVarsayilanMenuDurum;
using data::useVarsayilanMenuId;

}  // namespace tabvela::data::hub

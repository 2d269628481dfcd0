// The target chooser's data and rules: the free tables and other open bills
// a bill or its lines can go to, the list view's order and columns, the grid
// view's areas, the number view's match, the bill keypad's move shortcut and
// the texts of the move and merge confirmations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::screens::tasima {

// One entry the chooser can pick: a free table or an open bill.
struct Hedef {
  std::string id;       // the table (free) or the bill (open)
  std::string tableId;
  std::string ad;
  bool bos = false;     // `tur` 'bos'; else an open bill
  std::string kanal = "salon";  // 'salon' or 'paket'
  std::optional<std::string> bolge;
  std::optional<int64_t> kisi, kapasite;
  std::optional<std::string> garson;
  std::optional<std::string> acildiAt, sonHareketAt;  // UTC text
  int64_t sira = 0;                                   // the bill's current course
  std::optional<int64_t> net;
};

// The floor and the open table bills as the bill screen reads them.
struct MasaBilgisi {
  std::string id, ad;
  std::optional<std::string> alanId;
  std::optional<int64_t> kapasite;
};
struct AlanBilgisi {
  std::string id, ad;
};
struct AcikTabvelaBilgisi {
  std::string id;
  std::optional<std::string> tableId, acanAd, musteriAd;
  std::optional<std::string> acildiAt, sonHareketAt;
  std::optional<int64_t> kisi;
  std::optional<std::string> iskontoTip;
  int64_t iskontoDeger = 0, brut = 0, sira = 0;
};
struct HedefKaynagi {
  std::vector<MasaBilgisi> masalar;  // in the shared table order
  std::vector<AlanBilgisi> alanlar;  // in the floor's order
  std::vector<AcikTabvelaBilgisi> acik;
};

// Every table without an open bill, in table order.
std::vector<Hedef> bosMasaHedefleri(const HedefKaynagi& k);
// The open bills but `haric`, named by their table, else their customer,
// else "Hesap"; by name in Turkish order.
std::vector<Hedef> acikTabvelaHedefleri(const HedefKaynagi& k, std::string_view haric);
// The bill-move chooser: free tables, and for a table bill the other open bills.
std::vector<Hedef> tasimaHedefleri(const HedefKaynagi& k, std::string_view tabId, bool masaTabvelasi);

// ---- list view -------------------------------------------------------------

enum class ListeKolonu { Tabvela, Bolge, Garson, Kisi, Acilis, SonIslem, Sira, Tutar };
struct ListeSirasi {
  ListeKolonu kolon = ListeKolonu::Acilis;
  bool azalan = true;
  bool operator==(const ListeSirasi&) const = default;
};
// Pressing a column: the active one flips; a new one sorts descending for
// opening, last action and amount, ascending otherwise.
ListeSirasi siraDegistir(ListeSirasi s, ListeKolonu k);
void hedefleriSirala(std::vector<Hedef>& h, ListeSirasi s);
// All columns, or below 860 px only "Tabvela", "Kişi" and "Tutar".
std::vector<ListeKolonu> gorunenKolonlar(int pencereGenisligi);
std::string kolonBasligi(ListeKolonu k);
// The header text with " ↑" / " ↓" on the active column.
std::string kolonEtiketi(ListeKolonu k, ListeSirasi s);
// A cell: guests as "{kişi}/{kapasite}", opening as HH:MM, the last action's
// age, "{sıra}.", the amount; "—" where a value is missing.
std::string hucreMetni(const Hedef& h, ListeKolonu k, int64_t simdiDakika);

// The list's entries: only open bills when any is among them, those of the
// tab (`paket` or not) when both channels are there, the area chip, and the
// search on name or area (Turkish lower case).
struct ListeFiltresi {
  std::string arama;
  std::optional<std::string> bolge;
  bool paket = false;
};
std::vector<Hedef> listeHedefleri(const std::vector<Hedef>& h, const ListeFiltresi& f);

// ---- grid view -------------------------------------------------------------

// The targets' areas in the floor's order, unknown ones after them in Turkish
// order; a target without an area is in none.
std::vector<std::string> izgaraAlanlari(const std::vector<Hedef>& h, const std::vector<AlanBilgisi>& alanlar);

// ---- number view -----------------------------------------------------------

// Targets whose name's last number equals the digits, narrowed to the
// default area when that leaves one; the message when not exactly one.
struct NumaraEslesmesi {
  std::optional<Hedef> hedef;
  std::string mesaj;  // empty with one match or no digits
};
NumaraEslesmesi numaraylaHedef(const std::vector<Hedef>& h, std::string_view yazilan,
                               const std::optional<std::string>& varsayilanBolge, bool telefon);

// ---- the bill keypad's shortcut -----------------------------------------

enum class KisayolSonucu { Birlestir, Tasi, MasaDolu, Bulunamadi, BirdenCok, Secici };
struct Kisayol {
  KisayolSonucu sonuc = KisayolSonucu::Secici;
  std::optional<Hedef> hedef;     // Birlestir: the bill; Tasi: the free table
  std::string baslik, mesaj;      // MasaDolu, Bulunamadi, BirdenCok
  bool listeGorunumu = false;     // the chooser opens in the list view (else the grid)
};
// The typed number against the tables' first numbers (narrowed to the
// current table's area when that leaves one).
Kisayol masaKisayolu(const HedefKaynagi& k, std::string_view yazilan, std::string_view tabId,
                     const std::optional<std::string>& mevcutAlanId, bool masaTabvelasi);

// ---- confirmations and errors -----------------------------------------

struct OnayMetni {
  std::string baslik, mesaj, onay;
};
OnayMetni tasimaOnayi(bool kanalTabvelasi, std::string_view kaynak, std::string_view masa);
OnayMetni birlestirmeOnayi(std::string_view kaynak, int64_t net, std::string_view hedef, bool kaynakIndirimli);
// A refused move: the one-open-bill-per-table rule says the table is taken.
bool masaDoluHatasi(std::string_view kod, std::string_view mesaj);
std::string masaDoluMetni(std::string_view masa);

}  // namespace tabvela::screens::tasima

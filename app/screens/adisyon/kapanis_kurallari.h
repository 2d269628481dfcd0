// How a bill leaves the bill screen without the payment screen: quick pay,
// closing the rest without money, the void, and what a group order holds
// back. Pure decisions over the bill's figures and the member's keys; the
// screen runs the writes they allow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabvela::screens::adisyon {

struct KapanisYetkisi {
  bool odemeAl = false, hesapKapat = false, ikram = false, odenmez = false, tabvelaIptal = false,
       kalemIptal = false;
};

struct KapanisGirdisi {
  bool kayitli = false;  // the bill row exists
  bool bos = true;       // no live line
  std::string kanal = "masa";  // 'masa', 'dogrudan', 'bar', 'gelal' or 'paket'
  int64_t kalan = 0, odenen = 0;
  bool uretimde = false;  // a live line reached production
  KapanisYetkisi yetki{};
};

// Quick pay with a method: nothing, a refusal to show, or the payment (and
// the close, when the member may close bills).
struct HizliOdemeKarari {
  enum class Tur { Yok, Uyari, Ode } tur = Tur::Yok;
  std::string baslik{}, mesaj{};
  bool kapat = false;
};
HizliOdemeKarari hizliOdemeKarari(const KapanisGirdisi& g);

// Quick methods: active methods of kind 'nakit', 'kart' or 'diger'.
bool hizliYontemMi(const std::string& tip);

// "Hesap ikramı" on the actions sheet: a stored bill with something left
// and a member who may make it complimentary or write it off.
bool hesapIkramiGorunur(const KapanisGirdisi& g);

// Voiding the whole bill ("Satışı iptal et" / "Tabvelayı iptal et"): offered
// for stored bills outside the delivery axis to members with the key.
bool tabvelaIptalGorunur(const KapanisGirdisi& g);
std::string tabvelaIptalEtiketi(const std::string& kanal);
// Refused when anything was paid; else the confirmation's text.
struct IptalKarari {
  bool reddedildi = false;
  std::string baslik, mesaj;
};
IptalKarari tabvelaIptalKarari(const KapanisGirdisi& g, const std::string& tabBaslik);

// "C" on an empty keypad clears the bill: `n` units on it, `k` of them in
// production. Nothing for a new or empty bill; a reason only with lines in
// production; with payments or without the void key only the lines go and
// the bill stays open.
struct TemizlemeKarari {
  bool yok = true;
  std::string mesaj{};
  bool sebepGerekli = false;
  bool yalnizKalemler = false;
};
TemizlemeKarari temizlemeKarari(const KapanisGirdisi& g, int64_t n, int64_t k);

// Where the screen goes after quick pay closed the bill: "" stays (a direct
// sale renews itself), "geri" goes back, else the route to replace with.
std::string hizliOdemeSonrasi(const std::string& kanal, bool grupIcinAcildi, bool geriGidebilir);

// Group orders: a bill in a group (joined, or a sale opened to join one)
// never has its lines stamped sent by the device, except by "Kaydet".
bool gruptaMi(bool grupId, bool grupHedefi);
// The lines "Öde" and quick pay send first: the unsent ones under the send
// gate, none for a bill in a group.
std::vector<std::string> odemedenOnceGonderilecekler(bool gonderimKapisi, bool grupta,
                                                     const std::vector<std::string>& gonderilmemis);
// The gate's "Kaydet" before it sends: first the guest count an unsent
// line's accounting group requires (skipped when the count sheet sends
// again), then the customer name or phone the bill's order profile requires.
struct GonderimGirdisi {
  bool kisiGerekli = false;  // an unsent line's accounting group requires the count
  int64_t kisi = 0;
  bool kisiAtla = false;     // sent again from the guest-count sheet
  std::optional<std::string> musteriProfili{};  // the profile's name when it requires a customer
  std::string musteriAd{}, musteriTel{};
};
struct GonderimKarari {
  enum class Tur { Gonder, KisiSor, MusteriSor } tur = Tur::Gonder;
  std::string baslik{}, mesaj{};
};
GonderimKarari gonderimKarari(const GonderimGirdisi& g);

// The question after quick pay closed a group bill.
std::string grupSorusu(const std::string& masaAd);

}  // namespace tabvela::screens::adisyon

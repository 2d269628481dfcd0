#include "app/data/kanca/isletme.h"

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/base/hata_kuyusu.h"
#include "app/ui/hizmetler.h"
#include "app/ui/konsol.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::data {
namespace {

const ui::Baglam<AktifIsletme> AktifIsletmeBaglami{AktifIsletme{}};


// One user's reads: a response that comes back after the user changed (or
// the provider went away) finds its generation gone and is dropped.
struct Okuma {
  std::optional<std::string> kullanici;
  std::uint64_t nesil = 0;
};

// The stored list as [[id, ad], …]; nothing when absent or unreadable.
std::optional<std::vector<IsletmeOzeti>> kayitliListe(const std::string& userId) {
  const auto metin = ui::depoOku(isletmeListesiAnahtari(userId));
  if (!metin) return std::nullopt;
  const auto j = nlohmann::json::parse(*metin, nullptr, false);
  if (!j.is_array()) return std::nullopt;
  std::vector<IsletmeOzeti> l;
  for (const auto& e : j) {
    if (!e.is_array() || e.size() != 2 || !e[0].is_string() || !e[1].is_string()) return std::nullopt;
    l.push_back({e[0].get<std::string>(), e[1].get<std::string>()});
  }
  return l;
}

// Stores the list read, unless it is stored already (the poll reads it every few seconds).
void listeyiSakla(const std::string& userId, const std::vector<IsletmeOzeti>& l) {
  auto j = nlohmann::json::array();
  for (const auto& i : l) j.push_back({i.id, i.ad});
  const std::string metin = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string anahtar = isletmeListesiAnahtari(userId);
  if (ui::depoOku(anahtar) != metin) ui::depoYaz(anahtar, metin);
}

}  // namespace

std::string aktifIsletmeAnahtari(const std::string& userId) { return "tabvela.aktifIsletme." + userId; }
std::string isletmeListesiAnahtari(const std::string& userId) { return "tabvela.isletmeler." + userId; }

std::optional<std::string> aktifIsletmeSec(const std::vector<IsletmeOzeti>& liste,
                                           const std::optional<std::string>& kayitli) {
  if (liste.empty()) return std::nullopt;
  if (kayitli)
    for (const auto& i : liste)
      if (i.id == *kayitli) return i.id;
  return liste.front().id;
}

const AktifIsletme& useAktifIsletme(ui::Ctx& c) { return c.useContext(AktifIsletmeBaglami); }

ui::Node IsletmeProvider(ui::Ctx& c, const IsletmeProviderProps& p) {
  auto liste = c.useState(std::vector<IsletmeOzeti>{});
  auto listeOkundu = c.useState(false);
  auto kayitli = c.useState(std::optional<std::string>{});
  auto kayitliOkundu = c.useState(false);
  auto& okuyucu = c.useRef<IsletmeListesiOkuyucu>();
  okuyucu.current = p.oku;
  auto& okuma = c.useRef<std::shared_ptr<Okuma>>(std::make_shared<Okuma>());
  const std::shared_ptr<Okuma> o = okuma.current;
  auto* okuyucuP = &okuyucu;

  auto oku = [o, okuyucuP, liste, listeOkundu] {
    if (!o->kullanici || !okuyucuP->current) return;
    const std::uint64_t nesil = o->nesil;
    okuyucuP->current().sonra([o, nesil, liste, listeOkundu](const ui::Soz<std::vector<IsletmeOzeti>>& s) {
      if (o->nesil != nesil) return;
      if (s.hataliMi()) return ui::konsolaYaz("[web] işletme listesi alınamadı: " + base::hataMetni(s.hata()));
      liste.set(s.deger());  // an equal list does not replace the old one
      listeOkundu.set(true);
      if (o->kullanici) listeyiSakla(*o->kullanici, s.deger());
    });
  };

  c.useEffect(
      [o, userId = p.userId, liste, listeOkundu, kayitli, kayitliOkundu, oku] {
        ++o->nesil;
        o->kullanici = userId;
        liste.set({});
        listeOkundu.set(false);
        kayitli.set(std::nullopt);
        kayitliOkundu.set(false);
        if (!userId) return;
        kayitli.set(ui::depoOku(aktifIsletmeAnahtari(*userId)));
        kayitliOkundu.set(true);
        if (auto l = kayitliListe(*userId)) {
          liste.set(std::move(*l));
          listeOkundu.set(true);
        }
        oku();
      },
      p.userId);
  c.useEffect([o] { return [o] { ++o->nesil; }; });
  ui::useInterval(c, p.userId ? ISLETME_YOKLAMA_MS : 0, oku);

  const bool hazir = p.userId && *listeOkundu && *kayitliOkundu;
  const auto id = hazir ? aktifIsletmeSec(*liste, *kayitli) : std::nullopt;
  std::string ad;
  if (id)
    for (const auto& i : *liste)
      if (i.id == *id) ad = i.ad;
  const auto userId = p.userId;
  AktifIsletme deger{
      .isletmeId = id,
      .isletmeAd = ad,
      .uyelikler = *liste,
      .hazir = hazir,
      .degistir =
          [kayitli, userId](const std::string& yeni) {
            kayitli.set(yeni);
            if (userId) ui::depoYaz(aktifIsletmeAnahtari(*userId), yeni);
          },
      .yenile = oku,
  };
  return ui::saglayici(AktifIsletmeBaglami, std::move(deger),
                       ui::saglayici(IsletmeBaglami, id.value_or(std::string()), p.cocuk));
}

}  // namespace tabvela::data

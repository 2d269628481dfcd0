#include "app/data/hub/sorgu.h"

#include <cstdint>
#include <map>
#include <stdexcept>

#include "app/base/hata_kuyusu.h"
#include "app/ui/ilk_yukleme.h"
#include "app/ui/gorunurluk.h"
#include "app/ui/hizmetler.h"
#include "app/ui/konsol.h"

namespace tabvela::data::hub {
namespace {

using json = nlohmann::json;

// One run: the query between two changes of its dependencies (or until unmount).
struct Kosu {
  std::uint64_t no = 0;
  bool gecerli = true;  // false once superseded or unmounted: its answers are dropped
  bool etkin = false;
  std::optional<std::string> anahtar;
  std::function<void()> bitir = [] {};  // takes this run's first-load count away
};

// A hook instance's state, shared with the fetches it has out.
struct Durum {
  std::shared_ptr<const json> veri = std::make_shared<const json>(json::array());
  bool yuklendi = false;
  std::exception_ptr hata;
  std::shared_ptr<Kosu> kosu;
  // Fetches are numbered; only an answer newer than the last applied one
  // lands, so a slow old poll can never overwrite a newer result.
  std::uint64_t sonGetirme = 0, sonUygulanan = 0;
  SorguGetirici getir;
  std::function<void()> yenile;
  std::unique_ptr<ui::detay::BagimlilikTaban> bagimlilik;
  bool etkin = false;
  std::optional<std::string> anahtar;
};

std::uint64_t& kosuSayaci() {
  static std::uint64_t n = 0;
  return n;
}

std::map<std::uint64_t, std::function<void()>>& kayit() {
  static std::map<std::uint64_t, std::function<void()>> k;
  return k;
}

std::optional<json> kayitliKopya(const std::optional<std::string>& anahtar) {
  if (!anahtar) return std::nullopt;
  try {
    const auto metin = ui::depoOku(SORGU_DEPO_ONEKI + *anahtar);
    if (!metin) return std::nullopt;
    json j = json::parse(*metin, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
  } catch (...) {
    return std::nullopt;  // unreadable storage: no stored copy
  }
}

void kopyaYaz(const std::string& anahtar, const json& veri) {
  try {
    ui::depoYaz(SORGU_DEPO_ONEKI + anahtar, veri.dump());
  } catch (...) {
    // Storage that cannot be written only costs the next start its head start.
  }
}

// A thrown value that is no error becomes one carrying its text.
std::exception_ptr hataOlarak(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception&) {
    return e;
  } catch (...) {
    return std::make_exception_ptr(std::runtime_error(base::hataMetni(e)));
  }
}

void getirCalistir(const std::shared_ptr<Durum>& d, const std::shared_ptr<Kosu>& k) {
  if (!k->gecerli || !k->etkin) return;
  const std::uint64_t no = ++d->sonGetirme;
  ui::Soz<json> s;
  try {
    if (!d->getir) throw std::logic_error("sorgu getiricisi yok");
    s = d->getir();
  } catch (...) {
    s = ui::Soz<json>::hatali(std::current_exception());
  }
  s.sonra([d, k, no](const ui::Soz<json>& s) {
    if (s.hataliMi()) ui::konsolaYaz("[web] sorgu hatası: " + base::hataMetni(s.hata()));
    if (!k->gecerli || no <= d->sonUygulanan) return;
    d->sonUygulanan = no;
    if (s.hataliMi()) {
      d->hata = hataOlarak(s.hata());
    } else {
      d->hata = nullptr;
      if (*d->veri != s.deger()) {
        d->veri = std::make_shared<const json>(s.deger());
        if (k->anahtar) kopyaYaz(*k->anahtar, *d->veri);
      }
    }
    d->yuklendi = true;
    k->bitir();
    if (d->yenile) d->yenile();
  });
}

}  // namespace

namespace detay {

SunucuSorgusu sunucuSorgusu(ui::Ctx& c, SorguGetirici getir, std::unique_ptr<ui::detay::BagimlilikTaban> bagimlilik,
                            double aralik, bool etkin, std::optional<std::string> anahtar) {
  auto surum = c.useState<std::uint64_t>(0);
  auto& ref = c.useRef<std::shared_ptr<Durum>>();
  if (!ref.current) ref.current = std::make_shared<Durum>();
  const std::shared_ptr<Durum> d = ref.current;
  d->getir = std::move(getir);
  d->yenile = [surum] { surum.guncelle([](std::uint64_t v) { return v + 1; }); };

  // A new run starts in the render that sees the change, so that render
  // already shows the new key's stored copy and counts as a first load (an
  // empty state rendered beside it stays blank instead of flashing).
  const bool degisti = !d->kosu || !d->bagimlilik->esit(*bagimlilik) || d->etkin != etkin || d->anahtar != anahtar;
  if (degisti) {
    if (d->kosu) {
      d->kosu->gecerli = false;
      d->kosu->bitir();
    }
    d->bagimlilik = std::move(bagimlilik);
    d->etkin = etkin;
    d->anahtar = anahtar;
    auto k = std::make_shared<Kosu>();
    k->no = ++kosuSayaci();
    k->etkin = etkin;
    k->anahtar = anahtar;
    if (anahtar) {
      auto kopya = kayitliKopya(anahtar);
      d->veri = std::make_shared<const json>(kopya ? std::move(*kopya) : json::array());
    }
    d->yuklendi = false;
    if (etkin) k->bitir = ui::ilkYuklemeBasladi();
    d->kosu = k;
  }

  const std::shared_ptr<Kosu> k = d->kosu;
  c.useEffect(
      [d, k]() -> std::function<void()> {
        if (!k->etkin) return {};
        const std::uint64_t no = k->no;
        kayit().emplace(no, [d, k] { getirCalistir(d, k); });
        getirCalistir(d, k);
        return [k, no] {
          k->gecerli = false;
          k->bitir();
          kayit().erase(no);
        };
      },
      k->no);
  ui::useGorunurAralik(c, etkin ? aralik : 0, [d] {
    if (d->kosu) getirCalistir(d, d->kosu);
  });

  return {.data = d->veri, .yuklendi = d->yuklendi, .isLoading = !d->yuklendi, .error = d->hata};
}

}  // namespace detay

void veriDegisti() {
  auto kayitlar = kayit();  // a fetch that answers at once may unmount a query
  for (auto& [no, f] : kayitlar)
    if (kayit().count(no)) f();
}

}  // namespace tabvela::data::hub

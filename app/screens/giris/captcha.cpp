#include "app/screens/giris/captcha.h"

#include <nlohmann/json.hpp>

#include "app/base/is_kaniti.h"
#include "app/data/sunucu/backend.h"
#include "app/ui/bekle.h"

namespace tabvela::screens::giris {

namespace {
void durdur(ui::ZamanlayiciNo& z) {
  if (z) ui::clearTimer(z);
  z = 0;
}
}  // namespace

CaptchaDenetimi::~CaptchaDenetimi() {
  try {
    durdur(beklemeZamani_);
    durdur(sureZamani_);
  } catch (const std::logic_error&) {
  }
}

void CaptchaDenetimi::bekleyeniBitir(std::optional<std::string> t) {
  durdur(beklemeZamani_);
  if (!bekleyen_) return;
  auto s = *bekleyen_;
  bekleyen_.reset();
  s.coz(std::move(t));
}

ui::Soz<std::optional<std::string>> CaptchaDenetimi::tazeToken() {
  if (sifirla) sifirla();
  if (tutulan_) {
    auto t = std::move(tutulan_);
    tutulan_.reset();
    durdur(sureZamani_);
    return ui::Soz<std::optional<std::string>>::hazir(std::move(t));
  }
  bekleyeniBitir(std::nullopt);  // an older call gives way
  ui::Soz<std::optional<std::string>> s;
  bekleyen_ = s;
  beklemeZamani_ = ui::setTimeout(TOKEN_BEKLEME_MS, [this] {
    beklemeZamani_ = 0;
    bekleyeniBitir(std::nullopt);
  });
  return s;
}

void CaptchaDenetimi::tokenGeldi(std::string token, double sureSn) {
  durdur(sureZamani_);
  if (bekleyen_) {
    // Handed over at once, so never held: the widget starts over for the next request.
    if (sifirla) sifirla();
    bekleyeniBitir(std::move(token));
    return;
  }
  tutulan_ = std::move(token);
  sureZamani_ = ui::setTimeout(sureSn * 1000, [this] {
    sureZamani_ = 0;
    sureDoldu();
  });
}

void CaptchaDenetimi::hataOldu() {
  tutulan_.reset();
  durdur(sureZamani_);
  bekleyeniBitir(std::nullopt);
}

void CaptchaDenetimi::sureDoldu() {
  tutulan_.reset();
  if (sifirla) sifirla();
  bekleyeniBitir(std::nullopt);
}

// ---- the widget -------------------------------------------------------------

namespace {
enum class Durum { bos, bakiyor, tamam };

// Nonces tried between two turns of the loop, so renders and events are not
// held up while the work is done.
constexpr std::uint64_t DILIM = 16384;
// More than this the widget does not try: a phone would work for minutes.
constexpr int EN_COK_ZORLUK = 24;

struct Soru {
  std::string metin;
  int zorluk = -1;
  double sureSn = 120;
};

std::optional<Soru> soruOku(const std::string& govde) {
  const auto j = nlohmann::json::parse(govde, nullptr, false);
  if (!j.is_object() || !j.contains("challenge") || !j["challenge"].is_string() || !j.contains("zorluk") ||
      !j["zorluk"].is_number_integer())
    return std::nullopt;
  Soru s{j["challenge"].get<std::string>(), j["zorluk"].get<int>()};
  if (j.contains("sure") && j["sure"].is_number()) s.sureSn = j["sure"].get<double>();
  if (s.metin.empty() || s.zorluk < 0) return std::nullopt;
  return s;
}
}  // namespace

ui::Soz<std::optional<std::string>> isKanitiCoz(std::string soru, int zorluk, ui::Islev<bool()> surdur) {
  if (zorluk > EN_COK_ZORLUK) co_return std::nullopt;
  const std::uint64_t sinir = std::uint64_t{1} << (zorluk + 8);  // 256 times the expected work
  for (std::uint64_t i = 0; i < sinir; i += DILIM) {
    co_await ui::bekle(0);  // the "working" state is drawn first, events get their turn between slices
    if (surdur && !surdur()) co_return std::nullopt;
    if (auto n = base::isKanitiAra(soru, zorluk, i, DILIM)) co_return base::isKanitiJetonu(soru, *n);
  }
  co_return std::nullopt;
}

ui::Node Captcha(ui::Ctx& c, const CaptchaProps& pr) {
  using namespace ui;
  auto durum = c.useState(Durum::bos);
  auto hata = c.useState<std::string>("");
  // Answers of a check the widget was reset past are dropped; shared, so a
  // check still working after the widget is gone reads a live counter.
  auto n = c.useRef(std::make_shared<int>(0)).current;
  auto d = pr.denetim;
  if (d) {
    d->sifirla = [durum, n] {
      ++*n;
      durum.set(Durum::bos);
    };
  }
  auto isaretle = [durum, hata, d, n]() -> Soz<> {
    if (*durum != Durum::bos || !d) co_return;
    const int benim = ++*n;
    durum.set(Durum::bakiyor);
    hata.set("");
    const data::sunucu::Cevap r = co_await data::sunucu::backend().islev("dogrulama", std::string(), "GET");
    if (benim != *n) co_return;
    const auto soru = r.hata ? std::nullopt : soruOku(r.veri);
    std::optional<std::string> token;
    const double bas = ui::dongu().simdi();
    if (soru) token = co_await isKanitiCoz(soru->metin, soru->zorluk, [n, benim] { return benim == *n; });
    if (benim != *n) co_return;
    if (!token) {
      durum.set(Durum::bos);
      hata.set(r.hata ? (r.hata->message.empty() ? r.hata->code : r.hata->message)
                      : soru ? "doğrulama çözülemedi" : "yanıt okunamadı");
      d->hataOldu();
      co_return;
    }
    durum.set(Durum::tamam);
    d->tokenGeldi(*token, soru->sureSn - (ui::dongu().simdi() - bas) / 1000);
  };
  const bool isaretli = *durum == Durum::tamam;
  // The box's own checked state flips on the tap, before any work is done:
  // the check's state is said here.
  const char* durumAdi = *durum == Durum::tamam ? "tamam" : *durum == Durum::bakiyor ? "bakiyor" : "bos";
  return div(cls("captcha"), attr("lang", "tr"), attr("data-tema", pr.koyu ? "dark" : "light"), attr("data-durum", durumAdi),
             label(cls("captcha-kutu"),
                   input(type("checkbox"), cls("captcha-isaret"), bayrak("checked", isaretli),
                         bayrak("disabled", *durum == Durum::bakiyor), onChange(isaretle)),
                   span("Ben robot değilim"), *durum == Durum::bakiyor ? span(cls("captcha-bekle"), "…") : bos()),
             hata->empty() ? bos() : p(cls("captcha-hata"), style("color:#dc2626"), "Captcha hatası: " + *hata));
}

}  // namespace tabvela::screens::giris

/*
 * Serves the file store under /storage/v1/object/: files lie on disk as bucket, business, then the
 * rest of the path, and the first part of a path decides whose file it is. A request is first
 * split into mode, bucket and path, and the path is checked before it touches the disk. Public
 * reads and reads with a signed link are answered next, without a session. Everything else needs a
 * session and an active membership of that business, and then signs a link, stores, deletes or
 * reads. The bucket table sets which of these a bucket allows and what it accepts.
 */
#include "server/src/storage/depo.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "server/src/auth/jeton.h"
#include "server/src/auth/kimlik.h"
#include "server/src/http/json_kapisi.h"
#include "server/src/http/statik.h"
#include "server/src/storage/dosya_turu.h"

namespace tabvela::sunucu::storage {
namespace {
namespace fs = std::filesystem;

// In seconds, one hour: both the lifetime of a link when none is asked for and the longest one
// that can be had.
constexpr int IMZA_SURESI_SN = 3600;

struct Kova {
  const char* ad;
  // Files can be read through the public/ address without a session. Writing still needs a
  // membership.
  bool genel;
  // Feedback images: "<business>/<entry>_<n>.png|jpg", written once.
  bool yalnizGorselBirKez;
  // Kinds of file an upload must be (by name and signature); 0: not checked.
  unsigned siniflar;
  // Sent only when the siniflar check fails, so it stays empty where siniflar is 0.
  const char* turHatasi;
};
// The name is both the part of the URL and the folder on disk. The quota sum walks this same
// table, so a bucket added here counts towards it too.
constexpr Kova KOVALAR[] = {
    {"urun-gorsel", true, false, GORSEL, "Yalnız görsel yüklenebilir (PNG, JPEG, WebP, GIF)."},
    {"satinalma-ek", false, false, GORSEL | PDF, "Yalnız görsel ya da PDF yüklenebilir."},
    {"geri-bildirim", false, true, 0, ""}};

bool bitisi(std::string_view s, std::string_view son) {
  return s.size() >= son.size() && s.substr(s.size() - son.size()) == son;
}

// For a write-once bucket b1/5_1.png passes, while b1/x/5_1.png has a slash too many and
// b1/5_1.PNG fails because case matters.
bool kovaYolu(const Kova& k, std::string_view dosya) {
  if (!k.yalnizGorselBirKez) return true;
  return std::count(dosya.begin(), dosya.end(), '/') == 1 && (bitisi(dosya, ".png") || bitisi(dosya, ".jpg"));
}

// The pointer leads into the constant table, so it stays valid; null means an unknown bucket.
const Kova* kovaBul(std::string_view ad) {
  for (const auto& k : KOVALAR)
    if (ad == k.ad) return &k;
  return nullptr;
}

http::Yanit hata(int durum, const std::string& kod, const std::string& m) { return http::hataYaniti(durum, kod, m); }

// An active member of a business that is not closed: a closed business's files are out of reach too.
bool uyeMi(db::Baglanti& c, const std::string& isletme, const std::string& kullanici) {
  // IS DISTINCT FROM 0 counts a NULL aktif as active; a plain <> would drop those members.
  return c.calistir("SELECT 1 FROM business_members m JOIN businesses i ON i.id = m.business_id AND i.kapatildi_at IS NULL"
                    " WHERE m.business_id = $1 AND m.user_id = $2 AND m.aktif IS DISTINCT FROM 0",
                    {isletme, kullanici})
             .satirSayisi() > 0;
}

// Signed links have a key of their own: one that leaks lets no one mint sessions.
std::string linkAnahtari(const Ayarlar& a) {
  // Without a key in the settings, one is derived from the session key and a fixed label. Changing
  // the key or the label ends every link still in use.
  return a.depoAnahtari.empty() ? auth::hmacSha256(a.imzaAnahtari, "tabvela depo imza anahtari") : a.depoAnahtari;
}

// Bytes a business stores across the buckets (files being written included).
int64_t isletmeninBoyutu(const std::string& kok, const std::string& isletme) {
  // A bucket where the business has no folder yet adds nothing. The walk runs on each upload that
  // gets as far as the quota check, so its cost grows with the number of files.
  int64_t toplam = 0;
  std::error_code ec;
  for (const auto& k : KOVALAR) {
    const fs::path klasor = fs::path(kok) / k.ad / isletme;
    if (!fs::is_directory(klasor, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(klasor, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_regular_file(ec)) toplam += static_cast<int64_t>(it->file_size(ec));
  }
  return toplam;
}

// Checks neither access nor the path, so the caller must have settled both.
http::Yanit dosyaYaniti(const std::string& yol) {
  auto v = http::dosyaOku(yol);
  if (!v) return hata(404, "not_found", "Object not found");
  http::Yanit y;
  // Stored files come from users and share this server's origin: the browser
  // must take the listed type as it is and never render one as a page.
  const std::string_view tur = sunumTuru(yol);
  y.icerikTuru = std::string(tur);
  y.govde = std::move(*v);
  y.basliklar.emplace_back("Cache-Control", "private, max-age=300");
  y.basliklar.emplace_back("X-Content-Type-Options", "nosniff");
  if (!dosyaTuru(yol)) y.basliklar.emplace_back("Content-Disposition", "attachment");
  return y;
}

}  // namespace

// Accepts 2 to 8 parts made of letters, digits, dot, underscore and hyphen. At least two are
// needed because the first is the business: b1/fis.pdf passes, b1 alone does not.
bool yolGecerli(std::string_view yol) {
  if (yol.empty() || yol.size() > 512) return false;
  int parca = 0;
  size_t b = 0;
  while (true) {
    const auto e = yol.find('/', b);
    const auto s = yol.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b);
    // An empty part catches a leading, trailing or doubled slash. A ".." would lead out of the
    // business's folder, although membership is checked against the first part only.
    if (s.empty() || s == "." || s == "..") return false;
    for (unsigned char c : s)
      if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
    ++parca;
    if (e == std::string_view::npos) break;
    b = e + 1;
  }
  return parca >= 2 && parca <= 8;
}

// The token is the expiry time, a dot and a MAC over bucket, path and expiry. A token therefore
// fits one file only, and changing its time breaks it.
std::string imzaliJeton(const std::string& anahtar, const std::string& kova, const std::string& yol, int64_t bitis) {
  return std::to_string(bitis) + "." +
         auth::base64url(auth::hmacSha256(anahtar, "depo|" + kova + "|" + yol + "|" + std::to_string(bitis)));
}

bool imzaliJetonGecerli(const std::string& anahtar, const std::string& kova, const std::string& yol,
                        const std::string& jeton, int64_t simdi) {
  const auto n = jeton.find('.');
  // At most 12 digits keep stoll within 64 bits, and at least one keeps it from throwing on empty
  // text.
  if (n == std::string::npos || n == 0 || n > 12) return false;
  for (size_t i = 0; i < n; ++i)
    if (!std::isdigit(static_cast<unsigned char>(jeton[i]))) return false;
  const int64_t bitis = std::stoll(jeton.substr(0, n));
  if (bitis <= simdi) return false;
  const std::string beklenen = imzaliJeton(anahtar, kova, yol, bitis);
  // The sizes are compared first because CRYPTO_memcmp reads the same length from both. Its
  // running time does not depend on where the bytes differ.
  return beklenen.size() == jeton.size() && CRYPTO_memcmp(beklenen.data(), jeton.data(), jeton.size()) == 0;
}

http::Yanit depoIstegi(const Baglam& b, const http::Istek& i) {
  std::string_view yol = i.yol;
  constexpr std::string_view ONEK = "/storage/v1/object/";
  if (yol.rfind(ONEK, 0) != 0) return hata(404, "not_found", "Bilinmeyen depo adresi.");
  // For /storage/v1/object/sign/urun-gorsel/b1/x.png the steps below give tur "sign", bucket
  // urun-gorsel, dosya "b1/x.png" and isletme "b1".
  yol.remove_prefix(ONEK.size());
  std::string tur;  // "", "public" or "sign"
  for (std::string_view t : {"public/", "sign/"})
    if (yol.rfind(t, 0) == 0) {
      tur = std::string(t.substr(0, t.size() - 1));
      yol.remove_prefix(t.size());
    }
  const auto bolu = yol.find('/');
  const Kova* kova = kovaBul(yol.substr(0, bolu));
  if (!kova) return hata(404, "bucket_not_found", "Bucket not found");
  const std::string dosya = bolu == std::string_view::npos ? "" : std::string(yol.substr(bolu + 1));
  if (!yolGecerli(dosya) || !kovaYolu(*kova, dosya)) return hata(400, "invalid_key", "Geçersiz dosya yolu.");
  const std::string tam = b.ayarlar.depoKlasoru + "/" + kova->ad + "/" + dosya;
  const std::string isletme = dosya.substr(0, dosya.find('/'));

  if (tur == "public") {
    // A private bucket answers here just as if the file did not exist.
    if (!kova->genel || (i.yontem != "GET" && i.yontem != "HEAD")) return hata(404, "not_found", "Object not found");
    return dosyaYaniti(tam);
  }
  // The token stands in for a session, so this has to come before the caller is looked up. A POST
  // to the same address goes on to create a link.
  if (tur == "sign" && i.yontem == "GET") {
    if (!imzaliJetonGecerli(linkAnahtari(b.ayarlar), kova->ad, dosya, i.parametre("token"), auth::simdiSn()))
      return hata(400, "invalid_signature", "Link geçersiz ya da süresi dolmuş.");
    return dosyaYaniti(tam);
  }

  auto& c = b.vt;
  const auto kim = auth::cagiran(b, *c, i);
  if (!kim) return hata(401, "bad_jwt", "Oturum geçersiz ya da süresi dolmuş.");
  if (!uyeMi(*c, isletme, kim->kullanici))
    return hata(403, "42501", "new row violates row-level security policy: " + std::string(kova->ad));

  if (tur == "sign") {
    const auto g = http::jsonOku(i.govde.empty() ? "{}" : i.govde).value_or(nlohmann::json());
    int sure = IMZA_SURESI_SN;
    // 0 becomes 1 and 86400 becomes 3600. A missing or non-integer value, or a body that is not an
    // object, keeps the full hour.
    if (g.is_object() && g.contains("expiresIn") && g["expiresIn"].is_number_integer())
      sure = static_cast<int>(std::clamp<int64_t>(g["expiresIn"].get<int64_t>(), 1, IMZA_SURESI_SN));
    const std::string j = imzaliJeton(linkAnahtari(b.ayarlar), kova->ad, dosya, auth::simdiSn() + sure);
    return http::jsonYaniti(200, nlohmann::json{{"signedURL", std::string(ONEK) + "sign/" + kova->ad + "/" + dosya +
                                                                  "?token=" + j}}
                                     .dump());
  }
  if (i.yontem == "POST" || i.yontem == "PUT") {
    if (kova->siniflar && !dosyaKabulEdilir(dosya, i.govde, kova->siniflar))
      return hata(400, "invalid_mime_type", kova->turHatasi);
    std::error_code ec;
    fs::create_directories(fs::path(tam).parent_path(), ec);
    // A write-once bucket ignores x-upsert, so an existing file there always ends in a 409.
    const bool ustune = i.baslik("x-upsert") == "true" && !kova->yalnizGorselBirKez;
    if (!ustune && fs::exists(tam)) return hata(409, "Duplicate", "The resource already exists");
    {
      std::error_code boyutHatasi;
      // A replaced file gives its space back: with a quota of 100 MB, 95 stored, an old file of 10
      // and a new one of 12, the sum is 97 and fits.
      const auto eskiBoyu = ustune && fs::exists(tam) ? static_cast<int64_t>(fs::file_size(tam, boyutHatasi)) : 0;
      if (isletmeninBoyutu(b.ayarlar.depoKlasoru, isletme) - eskiBoyu + static_cast<int64_t>(i.govde.size()) >
          b.ayarlar.depoKotasi)
        return hata(413, "quota_exceeded",
                    "İşletmenin dosya alanı doldu (en çok " + std::to_string(b.ayarlar.depoKotasi >> 20) + " MB).");
    }
    // Written beside and renamed, so a reader never sees half a file.
    const std::string gecici = tam + ".yukleniyor-" + auth::rastgeleJeton().substr(0, 8);
    {
      std::ofstream f(gecici, std::ios::binary | std::ios::trunc);
      f.write(i.govde.data(), static_cast<std::streamsize>(i.govde.size()));
      if (!f) return hata(500, "storage_error", "Dosya yazılamadı.");
    }
    if (ustune) {
      // The rename puts the new file in the old one's place in one step.
      fs::rename(gecici, tam, ec);
    } else {
      // A hard link fails when the name exists: two uploads of one path cannot both win.
      fs::create_hard_link(gecici, tam, ec);
      // The temporary name goes whether or not the link was made. It uses its own error code so
      // that ec still holds the link's result.
      std::error_code yok;
      fs::remove(gecici, yok);
      if (ec == std::errc::file_exists) return hata(409, "Duplicate", "The resource already exists");
    }
    if (ec) return hata(500, "storage_error", "Dosya yazılamadı.");
    return http::jsonYaniti(200, nlohmann::json{{"Key", std::string(kova->ad) + "/" + dosya}}.dump());
  }
  if (i.yontem == "DELETE") {
    // Feedback keeps its screenshots as sent.
    if (kova->yalnizGorselBirKez) return hata(403, "42501", "Geri bildirim görselleri silinemez.");
    std::error_code ec;
    // remove returns false both for a missing file and for a failure, so both answer 404.
    if (!fs::remove(tam, ec)) return hata(404, "not_found", "Object not found");
    return http::jsonYaniti(200, "{}");
  }
  if (i.yontem == "GET") return dosyaYaniti(tam);
  return hata(405, "405", "Yöntem desteklenmiyor");
}

}  // namespace tabvela::sunucu::storage

#!/usr/bin/env python3
"""Writes the made-up content tree the local server serves (tree/vantrel/...) and the copies the
app ships of every dataset (resources/ZLK/...). Run from anywhere; both are committed, so this is
only run again when the made-up content changes. The promoted apps' pictures and clips are not
here: the build draws and encodes them (make-media.sh) and the server serves them in front of the
tree."""
import io
import json
import os
import struct
import tarfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TREE = os.path.join(HERE, "tree", "vantrel")
SHIPPED = os.path.join(HERE, "..", "..", "resources", "ZLK")

OWN = "com.vantrel.toddlepaint"
CATEGORIES = [
    ("Creativity", "Drawing, colouring and building", [
        (OWN, "Toddle Paint"), ("com.vantrel.dinodraw", "Dino Draw"), ("com.vantrel.puzzlepals", "Puzzle Pals")]),
    ("Learning", "First words, numbers and sounds", [
        ("com.vantrel.animalsounds", "Animal Sounds"), ("com.vantrel.countingtrain", "Counting Train")]),
]
LANGUAGES = ["en", "de", "ru"]
PLATFORMS = ["Android", "iOS"]


def dump(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(value, indent=2, ensure_ascii=False))


def png(path, rgb, size=8):
    raw = b"".join(b"\x00" + bytes(rgb) * size for _ in range(size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def clip(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x00\x00\x00\x18ftypmp42\x00\x00\x00\x00mp42isom")  # a placeholder, not a playable clip


def wav(seconds=0.05, rate=22050):
    """A short quiet tone, 16-bit mono."""
    n = int(seconds * rate)
    samples = b"".join(struct.pack("<h", 800 if (i // 25) % 2 else -800) for i in range(n))
    return (b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" + struct.pack("<I", len(samples)) + samples)


def write_bundle(path, files):
    """An asset bundle: a tar archive of `files` (path to bytes) that writes the same bytes every time."""
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w", format=tarfile.USTAR_FORMAT) as tar:
        for name in sorted(files):
            info = tarfile.TarInfo(name)
            info.size, info.mtime, info.mode = len(files[name]), 0, 0o644
            tar.addfile(info, io.BytesIO(files[name]))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(out.getvalue())


def store_url(platform, bundle):
    if platform == "Android":
        return "https://play.google.com/store/apps/details?id=" + bundle
    return "https://apps.apple.com/app/" + bundle


def platform_data(platform):
    return {"Platform": platform, "CategoriesData": [
        {"Description": desc, "CategoryId": cid,
         "AppsList": [{"Description": name, "BundleId": b} for b, name in apps]}
        for cid, desc, apps in CATEGORIES]}


def localization(lang, name, banner):
    return {"LanguageCode": lang, "IconDesciption": name + " (" + lang + ")",
            "YouTubeUrl": "https://www.youtube.com/@vantrel-" + lang, "BannerType": banner}


def app_info(platform, bundle, name, banner):
    return {
        "CommonInfo": {"AppName": name, "BundleId": bundle, "StoreUrl": store_url(platform, bundle),
                       "YouTubeUrl": "https://www.youtube.com/@vantrel"},
        "MediationModulesStatuses": {"ThirdPartyAds": True, "CrosspromoBackFill": True,
                                     "CrosspromoFeatured": True, "CrosspromoIcon": True},
        "AnalyticsModulesStatuses": {"Statuses": [{"ModuleId": "Firebase", "Status": True},
                                                  {"ModuleId": "AppMetrica", "Status": False}]},
        "AppLocalizationData": {"Default": localization("en", name, banner),
                                "List": [localization(l, name, banner) for l in LANGUAGES]},
    }


def mediation_data():
    # IronSource serves no banners in its demand-only mode; Yandex rows are sent but never admitted.
    def zones(kind):
        rows = [{"Network": "AdMob", "DefaultZoneId": "admob-" + kind + "-1", "SecondaryZoneId": "admob-" + kind + "-2"},
                {"Network": "OrvelAds", "DefaultZoneId": "orvel-" + kind + "-1", "SecondaryZoneId": ""}]
        if kind != "banner":
            rows.append({"Network": "IronSource", "DefaultZoneId": "ironsource-" + kind + "-1", "SecondaryZoneId": ""})
        rows.append({"Network": "Yandex", "DefaultZoneId": "yandex-" + kind + "-1",
                     "SecondaryZoneId": "yandex-" + kind + "-wide" if kind == "banner" else ""})
        return rows
    return {
        "AdaptersData": {
            "AdMobAdapterData": {"AppId": "admob-app-0001"}, "YandexAdapterData": {"AppId": "yandex-app-0001"},
            "OrvelAdsAdapterData": {"AppId": "orvel-app-0001"}, "IronSourceAdapterData": {"AppId": "ironsource-app-0001"},
            "KidozAdapterData": {"PublisherId": "kidoz-publisher-0001", "SecurityToken": "kidoz-token-0001"},
            "VungleAdapterData": {"AppId": "vungle-app-0001"}},
        "AdTypesData": [{"AdType": t, "ZonesData": zones(t.lower())} for t in ("Banner", "Interstitial", "Rewarded")],
    }


def back_fill():
    def entry(lang, main, others):
        return {"LanguageCode": lang, "MainApp": main, "OtherApps": others}
    return {"Default": entry("en", "com.vantrel.dinodraw", ["com.vantrel.puzzlepals", "com.vantrel.animalsounds"]),
            "List": [entry("de", "com.vantrel.puzzlepals", ["com.vantrel.dinodraw", "com.vantrel.countingtrain"]),
                     entry("ru", "com.vantrel.animalsounds", ["com.vantrel.countingtrain"])]}


def settings(kind_key, kind, cooldown):
    return {"CooldownTimer": cooldown, "LimitShow": 3, "ClickDisable": 2, kind_key: kind, "SpecialLink": ""}


def featured():
    def entry(lang, bundle):
        return {"LanguageCode": lang, "BundleId": bundle, "Enabled": True,
                "AdTypeSettings": [settings("AdType", "Interstitial", 10), settings("AdType", "Rewarded", 30)],
                "ShowInApps": [OWN]}
    return {"Default": entry("en", "com.vantrel.puzzlepals"), "List": [entry("de", "com.vantrel.dinodraw")]}


def icons():
    def entry(lang, bundle):
        return {"LanguageCode": lang, "BundleId": bundle, "Enabled": True,
                "IconTypeSettings": [settings("IconType", "Small", 5), settings("IconType", "Big", 20)],
                "ShowInApps": [OWN]}
    return {"Default": entry("en", "com.vantrel.countingtrain"), "List": [entry("ru", "com.vantrel.animalsounds")]}


def asset_bundles():
    return {"VoicesBundles": [{"Version": 1, "Name": "voice_" + l, "Hash": "%032x" % (0x1234 + i), "Crc": 1000 + i}
                              for i, l in enumerate(LANGUAGES)],
            "HdGraphicsBundles": [{"Version": 2, "Name": "hd_pictures", "Hash": "00112233445566778899aabbccddeeff",
                                   "Crc": 424242}]}


def main():
    colours = [(230, 90, 80), (90, 170, 230), (120, 200, 110), (240, 200, 70), (170, 110, 220)]
    for platform in PLATFORMS:
        root = os.path.join(TREE, platform)
        dump(os.path.join(root, "PlatformData.json"), platform_data(platform))
        n = 0
        for cid, _, apps in CATEGORIES:
            for bundle, name in apps:
                base = os.path.join(root, cid, "AppsInfo", bundle)
                dump(os.path.join(base, "AppInfo.json"), app_info(platform, bundle, name, "Video" if n % 2 else "Image"))
                # The app's pictures and clips under Resources/ are made by the build (make-media.sh).
                n += 1
        own_cat = CATEGORIES[0][0]
        own = os.path.join(root, own_cat, "AppsInfo", OWN)
        dump(os.path.join(own, "MediationData.json"), mediation_data())
        dump(os.path.join(own, "Resources", "AssetBundles", "AssetBundlesData.json"), asset_bundles())
        # The bundles themselves: a voice bundle and an HD graphics bundle (name "hd-graphics", version 2).
        write_bundle(os.path.join(own, "Resources", "AssetBundles", "voice", "en"), {"Voice/hello.wav": wav()})
        atlas = {"spriteAtlas": {"name": "Characters.Vorlo.x2", "folder": "Art/Characters/Vorlo/x2",
                                 "pixelsPerUnit": 200, "sprites": []}}
        write_bundle(os.path.join(own, "Resources", "AssetBundles", "graphics", "hd-graphics_2"),
               {"Assets/AssetBundles/Content/GraphicPlatforms/Characters.Vorlo.x2.asset":
                json.dumps(atlas).encode()})
        dump(os.path.join(root, own_cat, "Crosspromo", "CrosspromoBackFill.json"), back_fill())
        dump(os.path.join(root, own_cat, "Crosspromo", "CrosspromoFeatured.json"), featured())
        dump(os.path.join(root, own_cat, "Crosspromo", "CrosspromoIcon.json"), icons())

        ship = os.path.join(SHIPPED, platform)
        dump(os.path.join(ship, "PlatformData.json"), platform_data(platform))
        dump(os.path.join(ship, "AppInfo.json"), app_info(platform, OWN, "Toddle Paint", "Image"))
        dump(os.path.join(ship, "MediationData.json"), mediation_data())
        dump(os.path.join(ship, "AssetBundlesData.json"), asset_bundles())
        dump(os.path.join(ship, "Crosspromo", "CrosspromoBackFill.json"), back_fill())
        dump(os.path.join(ship, "Crosspromo", "CrosspromoFeatured.json"), featured())
        dump(os.path.join(ship, "Crosspromo", "CrosspromoIcon.json"), icons())
        pre = os.path.join(ship, "Crosspromo", "BackFillPreCache")
        dump(os.path.join(pre, "MainAppInfo.json"), app_info(platform, "com.vantrel.dinodraw", "Dino Draw", "Image"))
        png(os.path.join(pre, "Banner.png"), colours[1], 16)
        png(os.path.join(pre, "Interstitial.png"), colours[1], 16)
        clip(os.path.join(pre, "Rewarded.mp4"))


if __name__ == "__main__":
    main()

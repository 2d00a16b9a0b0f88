// The save record's classes as the game's scripts declare them, and a driver that writes, reads
// and times them with the .NET binary formatter. It is compiled to Assembly-CSharp.exe: the
// assembly's name is the library name that the formatter records for these classes.
//
//   mono Assembly-CSharp.exe write VARIANT FILE [--types-when-needed]
//   mono Assembly-CSharp.exe dump FILE          the record read from FILE, as JSON
//   mono Assembly-CSharp.exe bench ROUNDTRIPS   nanoseconds per serialise + deserialise
//
// The variants (default, full, nulls, large, v1_0, newer, widened) hold the same values as the
// test record builders in tests/core/save/SaveVariants.h.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Data.Enums {
    public enum WeaponType { Sword = 0, ThrowingKnife = 1, Laser = 2 }
    // Of a later build
    public enum Difficulty { Easy = 0, Hard = 1 }
}

namespace Assets.Scripts.Game {
    using Data.Enums;

    [Serializable]
    public class Settings {
        public bool sfxOn = true;
        public bool musicOn = true;
        public bool vibration = true;
        public int graphicsQuality = 0;
    }

    [Serializable]
    public class SaveData {
        public int m_levelIndex = 0;
        public int m_numCompletedLevels = 0;
        public Settings m_settings = new Settings();
        public bool m_hasSeenPrivacyPolicy = false;
        public bool m_hasConsentAnalytics = false;
        public bool m_hasConsentAdvertising = false;
        public long m_coins = 0;
        public int m_receivedLinkRewardsBitMask = 0;
        public List<int> m_unlockedSwordSkins = new List<int>();
        public int m_equippedSwordSkinIndex = 0;
        public List<int> m_unlockedGenericSkins = new List<int> { 0 };
        public int m_equippedTrailSkinIndex = 0;
        public bool m_hasSeenReviewPrompt = false;
        public long m_keys = 0;
        public float m_skinProgress = 0f;
        public float m_version = 1.2f;
        public int m_premiumLevelIndex = -1;
        public List<int> m_completedTutorials = new List<int>();
        public List<int> m_skinRVWatchCounts;
        public bool m_tutorialUnlockRandomCoinsAdded = false;
        public int m_throwingKnifeAmmo = 0;
        public WeaponType m_equippedWeaponType = WeaponType.Sword;
        public int m_levelCount = 0;
        public int m_levelLoop = 0;
        public int m_gameplayStartCount = 0;
        public int m_lastStartedLevelIndex = 0;
        public int levelStartCounter = 0;
        public int levelFinishCounter = 0;
        public float timeSpentToLevelFinishOnGameClose = 0f;
        public float progressToLevelFinishOnGameClose = 0f;
        public int trySkinIndex = 0;
        public bool hasSeenInterstitial = false;
        public List<int> skippedFromFullProgressSkins = new List<int>();
    }

    // What a build from before version 1.1 wrote: the same class with fewer members
    [Serializable]
    class SaveDataVersion10 : ISerializable {
        public void GetObjectData(SerializationInfo info, StreamingContext context) {
            info.FullTypeName = "Assets.Scripts.Game.SaveData";
            info.AssemblyName = typeof(SaveData).Assembly.FullName;
            info.AddValue("m_levelIndex", 2);
            info.AddValue("m_numCompletedLevels", 9);
            var settings = new Settings();
            settings.sfxOn = false;
            info.AddValue("m_settings", settings);
            info.AddValue("m_hasSeenPrivacyPolicy", true);
            info.AddValue("m_coins", 420L);
            info.AddValue("m_unlockedSwordSkins", new List<int> { 0, 1 });
            info.AddValue("m_equippedSwordSkinIndex", 1);
            info.AddValue("m_unlockedGenericSkins", new List<int> { 0, 4 });
            info.AddValue("m_equippedTrailSkinIndex", 0);
            info.AddValue("m_keys", 1L);
            info.AddValue("m_version", 1.0f);
        }
    }

    // A class of a later build
    [Serializable]
    public class Trophy {
        public string title = "First cut";
        public int[] counts = { 1, 2, 3 };
        public double ratio = 0.25;
        public List<string> names = new List<string> { "Ana", null };
    }

    // The settings as a later build writes them: one member more
    [Serializable]
    class SettingsNewer : ISerializable {
        readonly Settings m_settings;
        public SettingsNewer(Settings settings) { m_settings = settings; }
        public void GetObjectData(SerializationInfo info, StreamingContext context) {
            info.FullTypeName = typeof(Settings).FullName;
            info.AssemblyName = typeof(Settings).Assembly.FullName;
            info.AddValue("sfxOn", m_settings.sfxOn);
            info.AddValue("hapticStrength", 0.5f);
            info.AddValue("musicOn", m_settings.musicOn);
            info.AddValue("vibration", m_settings.vibration);
            info.AddValue("graphicsQuality", m_settings.graphicsQuality);
        }
    }

    // The full record as a later build writes it: among its members are ones this build does
    // not know, of every shape the formatter writes, so a reader must read past them
    [Serializable]
    class SaveDataNewer : ISerializable {
        public void GetObjectData(SerializationInfo info, StreamingContext context) {
            info.FullTypeName = typeof(SaveData).FullName;
            info.AssemblyName = typeof(SaveData).Assembly.FullName;
            var full = Variants.Full();
            var extras = new List<KeyValuePair<string, object>> {
                Pair("m_nickname", "Ana"),
                Pair("m_trophy", new Trophy()),
                Pair("m_playTime", 12.5),
                Pair("m_gems", 7.25m),
                Pair("m_lastPlayed", new DateTime(2026, 12, 31, 23, 59, 0, DateTimeKind.Utc)),
                Pair("m_session", TimeSpan.FromSeconds(90)),
                Pair("m_initial", '\u00e9'),
                Pair("m_small", (byte)3),
                Pair("m_signed", (sbyte)-2),
                Pair("m_short", (short)-5),
                Pair("m_ushort", (ushort)6),
                Pair("m_uint", 7u),
                Pair("m_ulong", 8UL),
                Pair("m_flag", true),
                Pair("m_float", 0.5f),
                Pair("m_friends", new List<string> { "Bo", null, "Bo" }),
                Pair("m_scores", new long[] { 1, 2 }),
                Pair("m_grid", new int[2, 3]),
                Pair("m_jagged", new int[][] { new[] { 1 }, null }),
                Pair("m_bag", new object[] { 1, "s", null, null, null, 2.5, new Trophy(), Difficulty.Hard }),
                Pair("m_tags", new string[] { "x", null, "x" }),
                Pair("m_difficulty", Difficulty.Hard),
                Pair("m_oldSettings", new Settings()),
                Pair("m_nothing", null),
                Pair("m_recentTutorials", full.m_completedTutorials),
                Pair("m_counts", new Dictionary<string, int> { { "a", 1 } }),
                Pair("m_manyNulls", new object[300]),
                Pair("m_fromOne", Array.CreateInstance(typeof(int), new[] { 2 }, new[] { 1 })),
            };
            int next = 0;
            FieldInfo[] fields = typeof(SaveData).GetFields();
            for (int i = 0; i < fields.Length; ++i) {
                // A few new members before, between and after the known ones
                for (int k = 0; k < 1 + (i == 0 ? 3 : 0) && next < extras.Count; ++k, ++next)
                    info.AddValue(extras[next].Key, extras[next].Value);
                object value = fields[i].GetValue(full);
                if (fields[i].Name == "m_settings") value = new SettingsNewer(full.m_settings);
                info.AddValue(fields[i].Name, value, fields[i].FieldType);
            }
            for (; next < extras.Count; ++next) info.AddValue(extras[next].Key, extras[next].Value);
        }

        static KeyValuePair<string, object> Pair(string name, object value) {
            return new KeyValuePair<string, object>(name, value);
        }
    }

    // The full record with members written in narrower types than the class has, as boxed
    // values and an enum as its number: the formatter widens them on reading
    [Serializable]
    class SaveDataWidened : ISerializable {
        public void GetObjectData(SerializationInfo info, StreamingContext context) {
            info.FullTypeName = typeof(SaveData).FullName;
            info.AssemblyName = typeof(SaveData).Assembly.FullName;
            var full = Variants.Full();
            foreach (FieldInfo field in typeof(SaveData).GetFields()) {
                object value = field.GetValue(full);
                switch (field.Name) {
                    case "m_levelIndex": info.AddValue(field.Name, (short)full.m_levelIndex); break;
                    case "m_numCompletedLevels": info.AddValue(field.Name, (byte)full.m_numCompletedLevels); break;
                    case "m_throwingKnifeAmmo": info.AddValue(field.Name, (sbyte)full.m_throwingKnifeAmmo); break;
                    case "m_levelCount": info.AddValue(field.Name, (ushort)full.m_levelCount); break;
                    case "m_keys": info.AddValue(field.Name, (uint)full.m_keys); break;
                    case "levelStartCounter": info.AddValue(field.Name, (short)full.levelStartCounter); break;
                    case "m_premiumLevelIndex": info.AddValue(field.Name, (int)full.m_premiumLevelIndex, typeof(object)); break;
                    case "m_equippedWeaponType": info.AddValue(field.Name, (int)full.m_equippedWeaponType); break;
                    case "m_gameplayStartCount":
                    case "m_hasSeenPrivacyPolicy":
                    case "m_skinProgress": info.AddValue(field.Name, value, typeof(object)); break;
                    default: info.AddValue(field.Name, value, field.FieldType); break;
                }
            }
        }
    }

    static class Variants {
        static List<int> Filled(int count, Func<int, int> value) {
            var list = new List<int>();
            for (int i = 0; i < count; ++i) list.Add(value(i));
            return list;
        }

        // Every member away from its default; lists of 50 entries
        public static SaveData Full() {
            var d = new SaveData();
            d.m_levelIndex = 3;
            d.m_numCompletedLevels = 17;
            d.m_settings.sfxOn = false;
            d.m_settings.musicOn = false;
            d.m_settings.vibration = false;
            d.m_settings.graphicsQuality = 2;
            d.m_hasSeenPrivacyPolicy = true;
            d.m_hasConsentAnalytics = true;
            d.m_hasConsentAdvertising = true;
            d.m_coins = 9876543210123L;
            d.m_receivedLinkRewardsBitMask = unchecked((int)0x80000005);
            d.m_unlockedSwordSkins = Filled(50, i => i * 3);
            d.m_equippedSwordSkinIndex = 12;
            for (int i = 1; i < 50; ++i) d.m_unlockedGenericSkins.Add(i);
            d.m_equippedTrailSkinIndex = 7;
            d.m_hasSeenReviewPrompt = true;
            d.m_keys = 2;
            d.m_skinProgress = 0.6f;
            d.m_version = 1.1f;
            d.m_premiumLevelIndex = 4;
            d.m_completedTutorials = Filled(50, i => 100 + i);
            d.m_skinRVWatchCounts = Filled(50, i => i - 25);
            d.m_tutorialUnlockRandomCoinsAdded = true;
            d.m_throwingKnifeAmmo = 5;
            d.m_equippedWeaponType = WeaponType.Laser;
            d.m_levelCount = 65;
            d.m_levelLoop = 2;
            d.m_gameplayStartCount = 80;
            d.m_lastStartedLevelIndex = 5;
            d.levelStartCounter = 81;
            d.levelFinishCounter = 79;
            d.timeSpentToLevelFinishOnGameClose = 12.5f;
            d.progressToLevelFinishOnGameClose = 0.75f;
            d.trySkinIndex = 3;
            d.hasSeenInterstitial = true;
            d.skippedFromFullProgressSkins = Filled(50, i => int.MaxValue - i);
            return d;
        }

        public static SaveData Nulls() {
            var d = new SaveData();
            d.m_settings = null;
            d.m_unlockedSwordSkins = null;
            d.m_unlockedGenericSkins = null;
            d.m_completedTutorials = null;
            d.m_skinRVWatchCounts = null;
            d.skippedFromFullProgressSkins = null;
            return d;
        }

        public static SaveData Large() {
            var d = new SaveData();
            for (int i = 1; i < 300; ++i) d.m_unlockedGenericSkins.Add(i);
            d.m_skinRVWatchCounts = Filled(1000, i => i % 7);
            d.m_completedTutorials = Filled(5, i => i);
            d.m_completedTutorials.Remove(2);
            return d;
        }

        public static object Make(string name) {
            switch (name) {
                case "default": return new SaveData();
                case "full": return Full();
                case "nulls": return Nulls();
                case "large": return Large();
                case "v1_0": return new SaveDataVersion10();
                case "newer": return new SaveDataNewer();
                case "widened": return new SaveDataWidened();
            }
            throw new ArgumentException("unknown variant " + name);
        }
    }

    // The same JSON as the game's save tool prints
    static class Json {
        static string Float(float v) {
            if (float.IsNaN(v)) return "\"NaN\"";
            if (float.IsPositiveInfinity(v)) return "\"Infinity\"";
            if (float.IsNegativeInfinity(v)) return "\"-Infinity\"";
            return v.ToString("R", CultureInfo.InvariantCulture);
        }

        static string List(List<int> list) {
            if (list == null) return "null";
            var sb = new StringBuilder("[");
            for (int i = 0; i < list.Count; ++i) {
                if (i > 0) sb.Append(',');
                sb.Append(list[i].ToString(CultureInfo.InvariantCulture));
            }
            return sb.Append(']').ToString();
        }

        static string Bool(bool v) { return v ? "true" : "false"; }

        public static string Of(SaveData d) {
            var members = new List<KeyValuePair<string, string>>();
            Action<string, string> add = (k, v) => members.Add(new KeyValuePair<string, string>(k, v));
            add("m_levelIndex", d.m_levelIndex.ToString(CultureInfo.InvariantCulture));
            add("m_numCompletedLevels", d.m_numCompletedLevels.ToString(CultureInfo.InvariantCulture));
            add("m_settings", d.m_settings == null ? "null"
                : "{\"sfxOn\":" + Bool(d.m_settings.sfxOn) + ",\"musicOn\":" + Bool(d.m_settings.musicOn) +
                  ",\"vibration\":" + Bool(d.m_settings.vibration) + ",\"graphicsQuality\":" +
                  d.m_settings.graphicsQuality.ToString(CultureInfo.InvariantCulture) + "}");
            add("m_hasSeenPrivacyPolicy", Bool(d.m_hasSeenPrivacyPolicy));
            add("m_hasConsentAnalytics", Bool(d.m_hasConsentAnalytics));
            add("m_hasConsentAdvertising", Bool(d.m_hasConsentAdvertising));
            add("m_coins", d.m_coins.ToString(CultureInfo.InvariantCulture));
            add("m_receivedLinkRewardsBitMask", d.m_receivedLinkRewardsBitMask.ToString(CultureInfo.InvariantCulture));
            add("m_unlockedSwordSkins", List(d.m_unlockedSwordSkins));
            add("m_equippedSwordSkinIndex", d.m_equippedSwordSkinIndex.ToString(CultureInfo.InvariantCulture));
            add("m_unlockedGenericSkins", List(d.m_unlockedGenericSkins));
            add("m_equippedTrailSkinIndex", d.m_equippedTrailSkinIndex.ToString(CultureInfo.InvariantCulture));
            add("m_hasSeenReviewPrompt", Bool(d.m_hasSeenReviewPrompt));
            add("m_keys", d.m_keys.ToString(CultureInfo.InvariantCulture));
            add("m_skinProgress", Float(d.m_skinProgress));
            add("m_version", Float(d.m_version));
            add("m_premiumLevelIndex", d.m_premiumLevelIndex.ToString(CultureInfo.InvariantCulture));
            add("m_completedTutorials", List(d.m_completedTutorials));
            add("m_skinRVWatchCounts", List(d.m_skinRVWatchCounts));
            add("m_tutorialUnlockRandomCoinsAdded", Bool(d.m_tutorialUnlockRandomCoinsAdded));
            add("m_throwingKnifeAmmo", d.m_throwingKnifeAmmo.ToString(CultureInfo.InvariantCulture));
            add("m_equippedWeaponType", Enum.IsDefined(typeof(WeaponType), d.m_equippedWeaponType)
                ? "\"" + d.m_equippedWeaponType + "\""
                : ((int)d.m_equippedWeaponType).ToString(CultureInfo.InvariantCulture));
            add("m_levelCount", d.m_levelCount.ToString(CultureInfo.InvariantCulture));
            add("m_levelLoop", d.m_levelLoop.ToString(CultureInfo.InvariantCulture));
            add("m_gameplayStartCount", d.m_gameplayStartCount.ToString(CultureInfo.InvariantCulture));
            add("m_lastStartedLevelIndex", d.m_lastStartedLevelIndex.ToString(CultureInfo.InvariantCulture));
            add("levelStartCounter", d.levelStartCounter.ToString(CultureInfo.InvariantCulture));
            add("levelFinishCounter", d.levelFinishCounter.ToString(CultureInfo.InvariantCulture));
            add("timeSpentToLevelFinishOnGameClose", Float(d.timeSpentToLevelFinishOnGameClose));
            add("progressToLevelFinishOnGameClose", Float(d.progressToLevelFinishOnGameClose));
            add("trySkinIndex", d.trySkinIndex.ToString(CultureInfo.InvariantCulture));
            add("hasSeenInterstitial", Bool(d.hasSeenInterstitial));
            add("skippedFromFullProgressSkins", List(d.skippedFromFullProgressSkins));
            var sb = new StringBuilder("{");
            for (int i = 0; i < members.Count; ++i) {
                if (i > 0) sb.Append(',');
                sb.Append('"').Append(members[i].Key).Append("\":").Append(members[i].Value);
            }
            return sb.Append('}').ToString();
        }
    }

    static class Program {
        static int Main(string[] args) {
            try {
                if (args.Length >= 3 && args[0] == "write") return Write(args[1], args[2], args.Length > 3 && args[3] == "--types-when-needed");
                if (args.Length == 2 && args[0] == "dump") return Dump(args[1]);
                if (args.Length == 2 && args[0] == "bench") return Bench(int.Parse(args[1], CultureInfo.InvariantCulture));
                Console.Error.WriteLine("usage: write VARIANT FILE [--types-when-needed] | dump FILE | bench ROUNDTRIPS");
                return 2;
            } catch (Exception e) {
                Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
                return 1;
            }
        }

        static int Write(string variant, string file, bool typesWhenNeeded) {
            var formatter = new BinaryFormatter();
            if (typesWhenNeeded) formatter.TypeFormat = FormatterTypeStyle.TypesWhenNeeded;
            using (var stream = File.Create(file)) formatter.Serialize(stream, Variants.Make(variant));
            return 0;
        }

        static int Dump(string file) {
            using (var stream = File.OpenRead(file)) {
                object o = new BinaryFormatter().Deserialize(stream);
                var data = o as SaveData;
                if (data == null) throw new InvalidDataException("the root object is a " + o.GetType().FullName);
                Console.WriteLine(Json.Of(data));
            }
            return 0;
        }

        // Reuses one formatter and one stream, as the game's side of the comparison does
        static int Bench(int roundTrips) {
            var data = Variants.Full();
            var formatter = new BinaryFormatter();
            var stream = new MemoryStream();
            Func<int, object> run = n => {
                object last = null;
                for (int i = 0; i < n; ++i) {
                    stream.SetLength(0);
                    formatter.Serialize(stream, data);
                    stream.Position = 0;
                    last = formatter.Deserialize(stream);
                }
                return last;
            };
            run(Math.Max(roundTrips / 10, 100));
            var watch = Stopwatch.StartNew();
            var result = (SaveData)run(roundTrips);
            watch.Stop();
            if (result.m_skinRVWatchCounts.Count != 50) throw new InvalidDataException("round trip lost entries");
            double ns = watch.Elapsed.TotalMilliseconds * 1e6 / roundTrips;
            Console.WriteLine("ns_per_roundtrip=" + ns.ToString("F0", CultureInfo.InvariantCulture) +
                              " bytes=" + stream.Length.ToString(CultureInfo.InvariantCulture));
            return 0;
        }
    }
}

// The save store's classes as the .NET runtime declares them, and a checker: "check FILE" reads a save file with
// the binary formatter and compares every value; "write FILE" writes a save file holding every kind, followed by a
// second graph that readers stop before; "dump FILE" prints every entry of a save file as "key=value" lines in key
// order; "put FILE key=kind:text..." writes a save file of the entries given (kinds bool, int and string).
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

namespace Kelvane.DataType {
    [Serializable] public struct ShortDouble { public double value; }
    [Serializable] public struct SVector2 { public float x; public float y; }
    [Serializable] public struct SVector3 { public float x; public float y; public float z; }
    [Serializable] public struct SRect { public float x; public float y; public float width; public float height; }
    [Serializable] public struct SBounds {
        public float centerX; public float centerY; public float centerZ;
        public float extentsX; public float extentsY; public float extentsZ;
    }
}

namespace Kelvane.DataStorage {
    [Serializable] public class AbstractPersistentData<K, V> { public Dictionary<K, V> data = new Dictionary<K, V>(); }
    [Serializable] public class PersistentData : AbstractPersistentData<string, object> {}
}

namespace Kelvane.Tests {
    public enum Mode { First, Second, Third }
}

namespace Kelvane {
    using Kelvane.DataStorage;
    using Kelvane.DataType;
    using Kelvane.Tests;

    public static class SaveInterop {
        static PersistentData Expected() {
            var p = new PersistentData();
            string text = "caf\u00e9";
            p.data["bool"] = true;
            p.data["int"] = -7;
            p.data["long"] = 1L << 40;
            p.data["float"] = 0.1f;
            p.data["double"] = 1.0 / 3.0;
            p.data["string"] = text;
            p.data["again"] = text;
            p.data["empty"] = "";
            p.data["bits"] = new bool[] { true, false, true };
            p.data["mode"] = Mode.Third;
            p.data["unnamed"] = (Mode)99;
            p.data["gold"] = new ShortDouble { value = 1.5e15 };
            p.data["debt"] = new ShortDouble { value = -0.25 };
            p.data["v2"] = new SVector2 { x = 1, y = 2 };
            p.data["v3"] = new SVector3 { x = 1, y = 2, z = 3 };
            p.data["vector"] = new SVector3 { x = 4, y = 5, z = 6 };
            p.data["rect"] = new SRect { x = 1, y = 2, width = 3, height = 4 };
            p.data["bounds"] = new SBounds { centerX = 1, centerY = 2, centerZ = 3, extentsX = 0.5f, extentsY = 1, extentsZ = 1.5f };
            p.data["null"] = null;
            var node = new PersistentData();
            node.data["inner"] = new PersistentData();
            node.data["x"] = 1;
            p.data["node"] = node;
            // One node under two keys: the formatter writes it once and refers to it again.
            var shared = new PersistentData();
            shared.data["y"] = 2;
            p.data["shared"] = shared;
            p.data["sharedAgain"] = shared;
            // One boxed value under two keys, referred to the same way.
            object coins = new ShortDouble { value = 7.25 };
            p.data["coins"] = coins;
            p.data["coinsAgain"] = coins;
            p.data["text"] = "Zo\u00eb \u20ac \U0001F600 \u732b";
            p.data["mended"] = "a\uFFFDb";
            return p;
        }

        static string Describe(object o) {
            if (o == null) return "null";
            if (o is bool[]) return "bool[] {" + string.Join(",", (bool[])o) + "}";
            if (o is PersistentData) {
                var parts = new List<string>();
                var keys = new List<string>(((PersistentData)o).data.Keys);
                keys.Sort(StringComparer.Ordinal);
                foreach (var k in keys) parts.Add(k + "=" + Describe(((PersistentData)o).data[k]));
                return "PersistentData {" + string.Join("; ", parts) + "}";
            }
            if (o is double) return "double " + ((double)o).ToString("R");
            if (o is float) return "float " + ((float)o).ToString("R");
            var fields = o.GetType().GetFields();
            if (o.GetType().IsValueType && !o.GetType().IsPrimitive && !o.GetType().IsEnum && fields.Length > 0) {
                var parts = new List<string>();
                foreach (var f in fields) parts.Add(f.Name + "=" + Describe(f.GetValue(o)));
                return o.GetType().FullName + " {" + string.Join(", ", parts) + "}";
            }
            return o.GetType().FullName + " " + (o.GetType().IsEnum ? ((int)o).ToString() : o.ToString());
        }

        static int Check(string file) {
            object root;
            using (var stream = File.OpenRead(file)) root = new BinaryFormatter().Deserialize(stream);
            var read = root as PersistentData;
            if (read == null) { Console.WriteLine("root is " + Describe(root)); return 1; }
            var expected = Expected().data;
            int failures = 0;
            foreach (var pair in expected) {
                object value;
                if (!read.data.TryGetValue(pair.Key, out value)) { Console.WriteLine("missing " + pair.Key); failures++; continue; }
                string want = Describe(pair.Value), got = Describe(value);
                if (want != got) { Console.WriteLine(pair.Key + ": expected " + want + ", read " + got); failures++; }
            }
            if (read.data.Count != expected.Count) { Console.WriteLine("entries: " + read.data.Count); failures++; }
            object shared, sharedAgain;
            if (read.data.TryGetValue("shared", out shared) && read.data.TryGetValue("sharedAgain", out sharedAgain) &&
                !ReferenceEquals(shared, sharedAgain)) {
                Console.WriteLine("shared: two nodes"); failures++;
            }
            return failures;
        }

        static int Dump(string file) {
            object root;
            using (var stream = File.OpenRead(file)) root = new BinaryFormatter().Deserialize(stream);
            var read = root as PersistentData;
            if (read == null) { Console.WriteLine("root is " + Describe(root)); return 1; }
            var keys = new List<string>(read.data.Keys);
            keys.Sort(StringComparer.Ordinal);
            foreach (var k in keys) Console.WriteLine(k + "=" + Describe(read.data[k]));
            return 0;
        }

        // The entries follow the command and the file name in args.
        static int Put(string file, string[] args) {
            var p = new PersistentData();
            for (int i = 2; i < args.Length; i++) {
                string entry = args[i];
                int eq = entry.IndexOf('=');
                int colon = eq < 0 ? -1 : entry.IndexOf(':', eq + 1);
                if (colon < 0) { Console.WriteLine("not key=kind:text: " + entry); return 2; }
                string key = entry.Substring(0, eq), kind = entry.Substring(eq + 1, colon - eq - 1);
                string text = entry.Substring(colon + 1);
                if (kind == "bool") p.data[key] = bool.Parse(text);
                else if (kind == "int") p.data[key] = int.Parse(text, CultureInfo.InvariantCulture);
                else if (kind == "string") p.data[key] = text;
                else { Console.WriteLine("unknown kind " + kind); return 2; }
            }
            using (var stream = File.Create(file)) new BinaryFormatter().Serialize(stream, p);
            return 0;
        }

        public static int Main(string[] args) {
            if (args.Length == 2 && args[0] == "check") return Check(args[1]);
            if (args.Length == 2 && args[0] == "dump") return Dump(args[1]);
            if (args.Length >= 2 && args[0] == "put") return Put(args[1], args);
            if (args.Length == 2 && args[0] == "write") {
                using (var stream = File.Create(args[1])) {
                    new BinaryFormatter().Serialize(stream, Expected());
                    var next = new PersistentData();
                    next.data["after"] = true;
                    new BinaryFormatter().Serialize(stream, next);
                }
                return 0;
            }
            Console.WriteLine("usage: check FILE | write FILE | dump FILE | put FILE key=kind:text...");
            return 2;
        }
    }
}

// Times the .NET binary formatter on a save file: "FILE ITERATIONS" reads the file to get the store, then
// serialises and deserialises it ITERATIONS times and prints the mean times in milliseconds and the stream size.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

namespace Kelvane.DataType {
    [Serializable] public struct ShortDouble { public double value; }
}

namespace Kelvane.DataStorage {
    [Serializable] public class AbstractPersistentData<K, V> { public Dictionary<K, V> data = new Dictionary<K, V>(); }
    [Serializable] public class PersistentData : AbstractPersistentData<string, object> {}
}

namespace Kelvane.Bench {
    public enum Kind { A, B, C, D }

    public static class SaveStoreBench {
        public static int Main(string[] args) {
            var formatter = new BinaryFormatter();
            byte[] input = File.ReadAllBytes(args[0]);
            int iterations = int.Parse(args[1]);
            object store = formatter.Deserialize(new MemoryStream(input));
            byte[] bytes = null;
            for (int i = 0; i < 3; ++i) {
                var warm = new MemoryStream();
                formatter.Serialize(warm, store);
                bytes = warm.ToArray();
                formatter.Deserialize(new MemoryStream(bytes));
            }
            var clock = Stopwatch.StartNew();
            for (int i = 0; i < iterations; ++i) {
                var stream = new MemoryStream();
                formatter.Serialize(stream, store);
                bytes = stream.ToArray();
            }
            double save = clock.Elapsed.TotalMilliseconds / iterations;
            clock.Restart();
            for (int i = 0; i < iterations; ++i) {
                formatter.Deserialize(new MemoryStream(bytes));
            }
            double load = clock.Elapsed.TotalMilliseconds / iterations;
            Console.WriteLine("{0:R} {1:R} {2}", save, load, bytes.Length);
            return 0;
        }
    }
}

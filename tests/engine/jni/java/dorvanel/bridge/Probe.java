package dorvanel.bridge;

// The Java side of the bridge tests: one method per kind of call the game makes.
public class Probe {
    private static String last = "";
    private final String name;

    public Probe(String name) { this.name = name; }

    public static Probe make(String name) { return new Probe(name); }
    public static int add(int a, int b) { return a + b; }
    public static long twice(long value) { return value * 2; }
    public static boolean isPositive(float value) { return value > 0f; }
    public static double half(double value) { return value / 2; }
    public static String greet(String who, int times) {
        return String.join(" ", java.util.Collections.nCopies(times, who));
    }
    public static String echo(String text) { return text; }
    public static int length(String text) { return text.length(); }
    public static String nothing() { return null; }
    public static void schedule(String text, int delay, String id) {
        last = text + "|" + delay + "|" + id;
    }
    public static String last() { return last; }
    public static int fail() { throw new IllegalStateException("no service"); }

    public String getName() { return name; }
    public boolean hasName(String other) { return name.equals(other); }
}

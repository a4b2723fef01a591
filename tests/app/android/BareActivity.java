// A host class that lacks the host methods or declares them with other
// signatures, to check that such calls are skipped.
package com.partymakeover.test;

public class BareActivity {
    public static int NetworkisConnected() { return 1; }
    public static void callShare(int notText) {}
    public static boolean displayAppLovinFullAd() { throw new IllegalStateException("no advert"); }
}

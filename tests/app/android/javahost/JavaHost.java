// A plain-JDK stand-in for the Android app: loads the game's library through
// the host activity class, refuses to be used before a surface, creates a
// phone's surface, plays a script of touches (computed from the surface's
// size, as a finger on the screen would land) at 60 frames per second of
// game time, compares the frames the script takes shots of with the headless runner's screenshots of the same moments (the map's
// frame, and any that differs, is written as PNG), checks the
// host calls it answered, destroys the game and checks that everything
// after is refused.
//
// Usage: JavaHost --assets DIR --data DIR --script FILE --reference DIR --out DIR
// Exit status 0 when every check passed.
package com.partymakeover.javahost;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;

public final class JavaHost {
    static final int WIDTH = 1080, HEIGHT = 2340;  // pixels: a common phone
    static final float DENSITY = 2.625f;           // pixels per dp of such a phone
    static final float FRAME = 1f / 60;            // seconds
    static final float DESIGN_WIDTH = 640;         // design units across the portrait screen
    static final int DOWN = 0, UP = 1, MOVE = 2;   // MotionEvent actions

    // Host calls the game makes from launch to level 1 with a back key on the
    // title screen: advert start-up, then the exit dialog.
    static final List<String> EXPECTED_CALLS =
        List.of("allLoadAd", "SetBannerAndInterstitial", "displayAppLovinBennerAd", "AlertDialougeBox 0");

    static int passed = 0, failed = 0;

    static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    public static void main(String[] args) throws Exception {
        Map<String, String> opt = new HashMap<>();
        for (int i = 0; i + 1 < args.length; i += 2) opt.put(args[i], args[i + 1]);
        File out = new File(opt.get("--out"));
        out.mkdirs();

        ByteBuffer frame = ByteBuffer.allocateDirect(WIDTH * HEIGHT * 4);
        refusedBeforeTheSurface(frame);
        check(Host.applovinIdSet() != null, "applovinIdSet answers a string");
        check(Host.nativeSetDirectories(opt.get("--data"), opt.get("--assets")), "directories taken");
        check(!Host.nativeSetDrawThreads(0), "no drawing threads is refused");
        check(Host.nativeSetDrawThreads(2), "two drawing threads taken before the surface");
        check(!Host.nativeSurfaceCreated(0, HEIGHT, DENSITY), "a surface of no width is refused");
        check(!Host.nativeSurfaceCreated(WIDTH, HEIGHT, Float.NaN), "a density that is not a number is refused");
        check(Host.nativeSurfaceCreated(WIDTH, HEIGHT, DENSITY), "surface created");
        check(Host.nativeSurfaceChanged(WIDTH, HEIGHT, DENSITY), "surface changed to the same size");
        check(!Host.nativeSetDirectories(opt.get("--data"), opt.get("--assets")), "directories refused once launched");
        refusedBadFrames();
        check(Host.nativeFrame(frame, FRAME), "the first frame launches the game");

        long start = System.nanoTime();
        int frames = play(Files.readAllLines(new File(opt.get("--script")).toPath()), frame, out,
                          new File(opt.get("--reference")));
        double wall = (System.nanoTime() - start) / 1e9;
        System.out.printf("played %d frames in %.2f s; %d drawn at %dx%d, %.2f ms each; %.3f ms a step%n", frames,
                          wall, drawn, WIDTH, HEIGHT, drawNanos / 1e6 / drawn, stepNanos / 1e6 / (frames - drawn));

        List<String> calls = Host.takeCalls();
        check(calls.equals(EXPECTED_CALLS), "host calls " + calls + ", expected " + EXPECTED_CALLS);

        check(Host.nativeDestroy(), "destroy");
        check(!Host.nativeDestroy(), "a second destroy is refused");
        check(!Host.nativeSurfaceCreated(WIDTH, HEIGHT, DENSITY), "no surface after destroy");
        refusedAfterDestroy(frame);
        System.out.println("JavaHost: " + passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    static void refusedBeforeTheSurface(ByteBuffer frame) {
        check(!Host.nativeFrame(frame, FRAME), "frame before the surface is refused");
        check(!Host.nativeStep(FRAME), "step before the surface is refused");
        check(!Host.nativeTouch(DOWN, 10, 10), "touch before the surface is refused");
        check(!Host.nativeBackKey(), "back key before the surface is refused");
        check(!Host.nativePause(), "pause before the surface is refused");
        check(!Host.nativeResume(), "resume before the surface is refused");
        check(!Host.nativeSurfaceChanged(WIDTH, HEIGHT, DENSITY), "surface change before the surface is refused");
        check(!Host.nativeDestroy(), "destroy before the surface is refused");
    }

    static void refusedBadFrames() {
        check(!Host.nativeFrame(null, FRAME), "a frame without a buffer is refused");
        check(!Host.nativeFrame(ByteBuffer.allocate(WIDTH * HEIGHT * 4), FRAME), "a heap buffer is refused");
        check(!Host.nativeFrame(ByteBuffer.allocateDirect(WIDTH * HEIGHT * 4 - 1), FRAME),
              "a buffer one byte short is refused");
        ByteBuffer ok = ByteBuffer.allocateDirect(WIDTH * HEIGHT * 4);
        check(!Host.nativeFrame(ok, Float.NaN), "a frame time that is not a number is refused");
        check(!Host.nativeFrame(ok, -FRAME), "a negative frame time is refused");
        check(!Host.nativeStep(Float.POSITIVE_INFINITY), "an endless step is refused");
        check(!Host.nativeTouch(5, 10, 10), "a second finger is refused");
        check(!Host.nativeTouch(DOWN, Float.NaN, 10), "a touch that is not a number is refused");
    }

    static void refusedAfterDestroy(ByteBuffer frame) {
        check(!Host.nativeFrame(frame, FRAME), "frame after destroy is refused");
        check(!Host.nativeStep(FRAME), "step after destroy is refused");
        check(!Host.nativeTouch(DOWN, 10, 10), "touch after destroy is refused");
        check(!Host.nativeBackKey(), "back key after destroy is refused");
        check(!Host.nativePause(), "pause after destroy is refused");
        check(!Host.nativeResume(), "resume after destroy is refused");
        check(!Host.nativeSurfaceChanged(WIDTH, HEIGHT, DENSITY), "surface change after destroy is refused");
    }

    // --- the script -----------------------------------------------------------

    static final Pattern COMMAND = Pattern.compile("\\{\"(\\w+)\": *(.*)\\}");
    static final Pattern POINT = Pattern.compile("\\[ *(-?[0-9.]+), *(-?[0-9.]+) *\\]");

    // The game steps every 1/60 s; the host draws the frames shots are taken
    // of and one in SHOWN_EVERY besides (two a second), which keeps the test
    // quick: a drawn 1080 x 2340 frame costs about as much as 60 steps.
    static final int SHOWN_EVERY = 30;
    static int frames = 0, drawn = 0;
    static long drawNanos = 0, stepNanos = 0;
    static boolean shotNext = false;  // the command being played is followed by a shot

    static void step(ByteBuffer frame, boolean last) {
        boolean show = (last && shotNext) || frames % SHOWN_EVERY == 0;
        long t0 = System.nanoTime();
        boolean ok = show ? Host.nativeFrame(frame, FRAME) : Host.nativeStep(FRAME);
        if (show) drawNanos += System.nanoTime() - t0; else stepNanos += System.nanoTime() - t0;
        if (!ok)
            throw new IllegalStateException("frame refused");
        ++frames;
        if (show) ++drawn;
    }

    // Engine space (design units, origin bottom-left, y up) to surface pixels
    // (origin top-left): the 640 design units span the portrait screen's width.
    static void touch(int action, String point) {
        Matcher m = POINT.matcher(point);
        if (!m.matches()) throw new IllegalArgumentException("not a point: " + point);
        float perUnit = WIDTH / DESIGN_WIDTH;
        float x = Float.parseFloat(m.group(1)) * perUnit;
        float y = HEIGHT - Float.parseFloat(m.group(2)) * perUnit;
        if (!Host.nativeTouch(action, x, y)) throw new IllegalStateException("touch refused");
    }

    // The headless script's commands, one event then one frame each, as the
    // headless runner plays them.
    static int play(List<String> lines, ByteBuffer frame, File out, File reference) throws IOException {
        int shot = 0;
        lines = lines.stream().filter(l -> !l.isBlank()).toList();
        for (int at = 0; at < lines.size(); ++at) {
            String line = lines.get(at);
            shotNext = at + 1 < lines.size() && lines.get(at + 1).contains("\"shot\"");
            Matcher m = COMMAND.matcher(line.trim());
            if (!m.matches()) throw new IllegalArgumentException("not a command: " + line);
            String arg = m.group(2).trim();
            switch (m.group(1)) {
                case "wait": {
                    int n = (int) Math.ceil(Double.parseDouble(arg) * 60 - 1e-6);
                    for (int i = 0; i < n; ++i) step(frame, i == n - 1);
                    break;
                }
                case "tap": touch(DOWN, arg); step(frame, false); touch(UP, arg); step(frame, true); break;
                case "began": touch(DOWN, arg); step(frame, true); break;
                case "moved": touch(MOVE, arg); step(frame, true); break;
                case "ended": touch(UP, arg); step(frame, true); break;
                case "key":
                    if (!Host.nativeBackKey()) throw new IllegalStateException("back key refused");
                    step(frame, true);
                    break;
                case "shot": {
                    String name = String.format("%02d_%s.png", ++shot, arg.replace("\"", ""));
                    BufferedImage picture = toImage(frame);
                    boolean matches = compareWithReference(picture, new File(reference, name), name);
                    // The map as the phone shows it, and any frame that differs.
                    if (name.endsWith("_map.png") || !matches) ImageIO.write(picture, "png", new File(out, name));
                    if (name.endsWith("_title.png")) pauseAndResume(frame);
                    break;
                }
                default: throw new IllegalArgumentException("unknown command: " + line);
            }
        }
        return frames;
    }

    // While paused the game stands still: frames show the same picture, and
    // the later shots still match the headless run, which never paused.
    static void pauseAndResume(ByteBuffer frame) {
        check(Host.nativePause(), "pause");
        check(Host.nativeFrame(frame, FRAME), "a frame while paused");
        ByteBuffer still = ByteBuffer.allocateDirect(frame.capacity());
        still.put(frame.duplicate()).flip();
        for (int i = 0; i < 3; ++i) Host.nativeFrame(frame, FRAME);
        check(frame.duplicate().clear().equals(still), "the picture stands still while paused");
        check(Host.nativeResume(), "resume");
    }

    static BufferedImage toImage(ByteBuffer rgba) {
        int[] pixels = new int[WIDTH * HEIGHT];
        rgba.duplicate().clear().order(ByteOrder.BIG_ENDIAN).asIntBuffer().get(pixels);
        for (int i = 0; i < pixels.length; ++i) pixels[i] = Integer.rotateRight(pixels[i], 8);  // RGBA to ARGB
        BufferedImage image = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_ARGB);
        image.setRGB(0, 0, WIDTH, HEIGHT, pixels, 0, WIDTH);
        return image;
    }

    // --- the comparison ---------------------------------------------------------

    static final int GRID = 12;         // reference pixels between two samples
    static final int CHANNEL_SLACK = 24; // of 255: filtering at another resolution
    static final double MIN_MATCHING = 0.95;  // of the samples: particles are random

    // Samples the reference on a grid where it is flat (5 x 5 pixels of one
    // colour: no edge, where the two resolutions filter differently) and
    // compares each with the frame's pixel at the same place on the screen.
    static boolean compareWithReference(BufferedImage frame, File referenceFile, String name) throws IOException {
        if (!referenceFile.exists()) {
            check(false, name + ": no reference shot " + referenceFile);
            return false;
        }
        BufferedImage ref = ImageIO.read(referenceFile);
        double perPixel = (double) WIDTH / ref.getWidth();
        int samples = 0, matching = 0;
        for (int y = 2; y + 2 < ref.getHeight(); y += GRID) {
            for (int x = 2; x + 2 < ref.getWidth(); x += GRID) {
                if (!flat(ref, x, y)) continue;
                int fx = (int) ((x + 0.5) * perPixel), fy = (int) ((y + 0.5) * perPixel);
                if (fy >= HEIGHT) continue;
                ++samples;
                if (close(ref.getRGB(x, y), frame.getRGB(fx, fy))) ++matching;
            }
        }
        double share = samples == 0 ? 0 : (double) matching / samples;
        System.out.printf("%s: %d of %d flat samples match the headless shot (%.1f%%)%n", name, matching, samples,
                          share * 100);
        boolean ok = samples > 1000 && share >= MIN_MATCHING;
        check(ok, name + " matches the headless shot");
        return ok;
    }

    static boolean flat(BufferedImage image, int x, int y) {
        int c = image.getRGB(x, y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.getRGB(x + dx, y + dy) != c) return false;
        return true;
    }

    static boolean close(int a, int b) {
        for (int shift = 0; shift < 32; shift += 8)
            if (Math.abs((a >>> shift & 255) - (b >>> shift & 255)) > CHANNEL_SLACK) return false;
        return true;
    }
}

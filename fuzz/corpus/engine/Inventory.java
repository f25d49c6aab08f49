package demo.shop;

import java.util.List;
import java.util.ArrayList;
import java.util.Map;

/**
 * A small stock list.
 */
public class Inventory extends Store implements Auditable {
    private int count;
    private String owner;

    public Inventory(String owner) {
        super(owner);
        this.owner = owner;
    }

    @Override
    public int total(List<Integer> prices) {
        int sum = 0;
        for (int price : prices) {
            sum += price;
        }
        for (int i = 0; i < prices.size(); i++) {
            if (prices.get(i) == null) {
                continue;
            } else if (prices.get(i) > 100 && count != 0) {
                System.out.println("Big: " + prices.get(i));
            } else {
                count = count + 1;
            }
        }
        return sum;
    }

    public String describe(Map<String, Integer> stock) {
        String name = owner.trim().toUpperCase();
        try {
            int n = Integer.parseInt(name.substring(0, 2));
            return String.format("%s has %d", name, n);
        } catch (NumberFormatException e) {
            System.err.println("Bad name: " + e.getMessage());
            throw new IllegalStateException("no stock");
        } finally {
            count = 0;
        }
    }
}
